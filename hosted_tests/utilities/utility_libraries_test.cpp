// The two utility libraries as the host loads them: entry points, their one
// class each, the texts kept by number and the one instance of each class.
#include "UtilityHostTest.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "shared/host/PluginEntry.h"
#include <dlfcn.h>

namespace {
using UtilityLibraries = UtilityTest;

TEST_F(UtilityLibraries, EntryPointsAndTheirOneClass) {
    const struct {
        const char* file;
        const char* name;
        Class_ID id;
        const char* internalName;
    } libraries[] = {
        {"/Arb2Card.dlu", "Arbora To Cardels", Class_ID(0x6F009A43, 0x35BCF365), "AConv"},
        {"/Arbcam.dlu", "Arbora Camera", Class_ID(0x8DF6DF97, 0xB04B37CB), "Arbcam"},
    };
    for (const auto& l : libraries) {
        SCOPED_TRACE(l.file);
        const host::LoadedLibrary* lib = LoadedLibraryNamed(l.file);
        ASSERT_NE(lib, nullptr) << StartupLog();
        // Looks an entry point up by its plain exported name. The address comes back untyped, so
        // each use casts it to the function's own signature before the call.
        auto entry = [&](const char* name) {
            void* f = dlsym(lib->handle, name);
            EXPECT_NE(f, nullptr) << name;
            return f;
        };
        EXPECT_STREQ(reinterpret_cast<const TCHAR* (*)()>(entry("LibDescription"))(), l.name);
        EXPECT_EQ(reinterpret_cast<int (*)()>(entry("LibNumberClasses"))(), 1);
        auto classDesc = reinterpret_cast<ClassDesc* (*)(int)>(entry("LibClassDesc"));
        // With one class only index 0 is valid; the indices on both sides of it must give null.
        EXPECT_EQ(classDesc(1), nullptr);
        EXPECT_EQ(classDesc(-1), nullptr);
        EXPECT_EQ(reinterpret_cast<ULONG (*)()>(entry("LibVersion"))(), VERSION_3DSMAX);
        EXPECT_EQ(reinterpret_cast<int (*)()>(entry("IsDebug"))(), 0);
        // This is the number of the description string, which is loaded from the table below and
        // must equal the library's name.
        EXPECT_EQ(reinterpret_cast<int (*)()>(entry("GetIDDesc"))(), 1000);

        ClassDesc* cd = classDesc(0);
        ASSERT_NE(cd, nullptr);
        EXPECT_TRUE(cd->IsPublic());
        EXPECT_EQ(cd->SuperClassID(), UTILITY_CLASS_ID);
        EXPECT_EQ(cd->ClassID(), l.id);
        EXPECT_STREQ(cd->ClassName(), l.name);
        EXPECT_STREQ(cd->InternalName(), l.internalName);
        EXPECT_STREQ(cd->Category(), "Talvero Software");
        EXPECT_EQ(cd->HInstance(), lib->handle);
        // The addresses are compared, so the class directory must hold the library's own
        // descriptor and not another with the same ids.
        EXPECT_EQ(host::FindClass(UTILITY_CLASS_ID, l.id), cd);
        // Two calls must give the same pointer. Nothing is deleted here, because the object is
        // shared by the whole process.
        EXPECT_EQ(cd->Create(FALSE), cd->Create(FALSE)) << "one process-wide instance";

        const struct {
            int id;
            const char* text;
        } strings[] = {{1000, l.name}, {1001, "2.4"}, {2, "Talvero Software"}};
        for (const auto& s : strings) {
            // A fresh, zeroed buffer for each string makes a missing one compare as empty, not as
            // the text loaded before it.
            char buf[128] = {};
            LoadString(lib->handle, UINT(s.id), buf, sizeof buf);
            EXPECT_STREQ(buf, s.text) << s.id;
        }
    }
    char undo[64] = {};
    // Checked outside the loop because this string is expected of the conversion library alone.
    LoadString(LoadedLibraryNamed("/Arb2Card.dlu")->handle, 8, undo, sizeof undo);
    EXPECT_STREQ(undo, "Arbora To Cardels") << "the conversion's undo step";
}

TEST_F(UtilityLibraries, TheCameraUtilitysBlock) {
    // Nothing is animatable; the expansion is an integer, the far distance a float.
    auto* u = static_cast<Animatable*>(host::FindClassByName("Arbora Camera")->Create(FALSE));
    IParamBlock2* pb = u->GetParamBlockByID(0);
    ASSERT_NE(pb, nullptr);
    // The loop runs over positions while GetParamDef takes ids, so each position is translated
    // first; the ids need not be consecutive.
    for (int i = 0; i < pb->NumParams(); ++i) EXPECT_FALSE(pb->GetParamDef(pb->IndextoID(i)).flags & P_ANIMATABLE);
    EXPECT_EQ(pb->GetParamDef(3).type, TYPE_INT);
    EXPECT_EQ(pb->GetParamDef(3).range_high.i, 1000);
    EXPECT_EQ(pb->GetParamDef(4).type, TYPE_FLOAT);
    // This is 2 to the power 31, which a float holds exactly; 2147483647 would be rounded up to
    // it.
    EXPECT_EQ(pb->GetParamDef(4).range_high.f, 2147483648.0f);
}
}  // namespace
