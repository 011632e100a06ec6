#include "hostapp/runtime/LibraryFile.h"
#include "hostapp/runtime/PluginLoader.h"
#include "hostapp/tests/HostFixture.h"
#include "shared/host/Resources.h"
#include <cstring>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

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
// Damaged copies of a working plug-in are refused before the dynamic loader
// maps them (a truncated one used to end the host with SIGBUS inside dlopen).
TEST_F(LoaderTest, TruncatedLibrariesAreRefusedBeforeTheyAreMapped) {
    namespace fs = std::filesystem;
    std::ifstream in(TEST_PLUGIN_DIR "/hosttest.dlo", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 5000u);
    ASSERT_EQ(host::LibraryFileProblem(TEST_PLUGIN_DIR "/hosttest.dlo"), "");
    // Without its section header table, so that only the segments reach past the end.
    std::string noSections = whole;
    Elf64_Ehdr eh;
    std::memcpy(&eh, noSections.data(), sizeof eh);
    eh.e_shoff = 0;
    eh.e_shnum = 0;
    eh.e_shstrndx = 0;
    std::memcpy(noSections.data(), &eh, sizeof eh);

    struct Case {
        const char* file;
        std::string bytes;
        const char* reason;  // the start of it
    } cases[] = {
        {"short.dlo", whole.substr(0, 20), "too short for a shared library (20 bytes)"},
        {"text.dlu", std::string(100, 'x'), "not a shared library (no ELF header)"},
        {"headers.dlo", whole.substr(0, 100),
         "truncated: its program headers reach past the end of the file (100 bytes)"},
        {"sections.dlm", whole.substr(0, 5000), "truncated: its section headers reach past the end of the file"},
        {"segments.dlo", noSections.substr(0, 5000), "truncated: segment "},
    };
    const fs::path folder = fs::temp_directory_path() / ("cardels-loader-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const Case& c : cases) std::ofstream(folder / c.file, std::ios::binary) << c.bytes;
    fs::create_directories(folder / "folder.dlo");
    EXPECT_EQ(host::LibraryFileProblem((folder / "folder.dlo").string()), "not a regular file");

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(host::LoadPluginFolder(folder.string()), 0);
    const std::string log = ::testing::internal::GetCapturedStderr();
    for (const Case& c : cases) {
        const std::string line = "plug-in not loaded: " + (folder / c.file).string() + ": " + c.reason;
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    EXPECT_EQ(host::LoadedLibraries().size(), 1u);
    fs::remove_all(folder);
}
}  // namespace
