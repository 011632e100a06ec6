#pragma once
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/PluginLoader.h"
#include "hostapp/scene/Scene.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/ParamBlock2.h"
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>

// The loaded plug-in library whose path ends with `file` ("/cardels.dlo"),
// or null.
const host::LoadedLibrary* LoadedLibraryNamed(const std::string& file);

// An entry point of a loaded library, by name; a failure of the test when
// the library has none.
template <typename Fn>
Fn LibraryEntry(const host::LoadedLibrary& lib, const char* name) {
    void* f = dlsym(lib.handle, name);
    EXPECT_NE(f, nullptr) << name;
    return reinterpret_cast<Fn>(f);
}

// String `id` of a module's string table; "<none>" when it has none.
std::string ModuleString(HINSTANCE module, int id);

// The host runs once per test program with the test plug-ins folder; every
// test starts from an empty scene.
std::string StartupLog();

class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new object of a class known by name.
    static ReferenceTarget* Make(const char* className);
    // A node holding a new object of that class.
    static INode* MakeNode(const char* className);
    static IParamBlock2* Block(Animatable* a, int i = 0) { return a->GetParamBlock(i); }
    static TimeValue Frame(int f) { return f * kDefaultTicksPerFrame; }
    // Runs Lua code (chunk name "test"): "" on success, else the error.
    static std::string Run(const std::string& code);
};
