#include "HostFixture.h"
#include "hostapp/runtime/PluginLoader.h"
#include "shared/host/Resources.h"

namespace {
using LoaderTest = HostTest;

TEST_F(LoaderTest, BrokenLibrariesAreReportedAndTheOthersLoad) {
    const std::string log = StartupLog();
    // The file that is no shared library and the one without entry points
    // are named with their reason; the good library is loaded.
    EXPECT_NE(log.find("broken.dlm"), std::string::npos) << log;
    EXPECT_NE(log.find("noentry.dlu: missing entry point LibNumberClasses"), std::string::npos) << log;
    ASSERT_EQ(host::LoadedLibraries().size(), 1u);
    EXPECT_EQ(host::LoadedLibraries()[0].description, "Host test classes");
    EXPECT_EQ(host::LoadedLibraries()[0].classes, 4);
}

TEST_F(LoaderTest, ClassesAreFoundByIdAndByEitherName) {
    ClassDesc* byName = host::FindClassByName("Test Box");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(host::FindClassByName("TestBox"), byName);
    EXPECT_EQ(host::FindClassByName("test box"), byName);
    EXPECT_EQ(host::FindClass(GEOMOBJECT_CLASS_ID, Class_ID(0x1001, 0x2002)), byName);
    EXPECT_EQ(host::FindClass(OSM_CLASS_ID, Class_ID(0x1001, 0x2002)), nullptr);
    EXPECT_STREQ(byName->Category(), "Host Tests");
    // Built-in classes sit in the same directory.
    EXPECT_NE(host::FindClassByName("Plane"), nullptr);
    EXPECT_NE(host::FindClassByName("Bezier Scale"), nullptr);
}

TEST_F(LoaderTest, ModuleResourcesAreReachedThroughTheModuleHandle) {
    HINSTANCE h = host::FindClassByName("Test Box")->HInstance();
    char buf[8];
    EXPECT_EQ(LoadString(h, 2, buf, sizeof buf), 7);  // cut to the buffer
    EXPECT_STREQ(buf, "Host Te");
    EXPECT_EQ(LoadString(h, 999, buf, sizeof buf), 0);
    const DialogTemplate* d = FindDialogTemplate(h, 101);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->title, "Test Box");
}
}  // namespace
