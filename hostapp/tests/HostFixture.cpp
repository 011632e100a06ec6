/*
 * Starts the host once for the whole test program and clears its state around each test. The
 * environment captures what start-up writes to stderr, so tests can later read the loader's
 * complaints through StartupLog. Tests share the loaded plug-ins and classes, while the scene is
 * reset both before and after each one.
 */
#include "HostFixture.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/script/LuaHost.h"
#include "hostapp/session/Session.h"
#include "hostapp/ui/MessageBoxes.h"
#include "shared/host/Hold.h"
#include "shared/host/Object.h"

namespace {
std::string gStartupLog;

class HostEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ::testing::internal::CaptureStderr();
        host::Startup(TEST_PLUGIN_DIR);
        gStartupLog = ::testing::internal::GetCapturedStderr();
    }
    void TearDown() override { host::Shutdown(); }
};
// Registered during static initialisation, before the tests run; googletest owns and deletes the
// environment.
const auto* env = ::testing::AddGlobalTestEnvironment(new HostEnvironment);
}  // namespace

std::string StartupLog() { return gStartupLog; }

const host::LoadedLibrary* LoadedLibraryNamed(const std::string& file) {
    for (const host::LoadedLibrary& l : host::LoadedLibraries())
        if (l.path.size() >= file.size() && l.path.compare(l.path.size() - file.size(), file.size(), file) == 0)
            return &l;
    return nullptr;
}

std::string ModuleString(HINSTANCE module, int id) {
    char buf[256];
    return LoadString(module, UINT(id), buf, sizeof buf) ? buf : "<none>";
}

void HostTest::SetUp() {
    host::ResetScene();
    host::ResetCoreInterface();
    host::ClearMessages();
}

void HostTest::TearDown() {
    // A test that stopped inside an open hold would otherwise leave it to the next test.
    if (theHold.Nesting() > 0) theHold.Cancel();
    host::ResetScene();
}

ReferenceTarget* HostTest::Make(const char* className) {
    ClassDesc* cd = host::FindClassByName(className);
    EXPECT_NE(cd, nullptr) << className;
    if (!cd) return nullptr;
    // Create answers an untyped pointer, so it is first taken as an Animatable, from which
    // dynamic_cast can check the type.
    auto* t = dynamic_cast<ReferenceTarget*>(static_cast<Animatable*>(cd->Create(FALSE)));
    host::TrackCreated(t);
    return t;
}

INode* HostTest::MakeNode(const char* className) {
    return GetCOREInterface()->CreateObjectNode(static_cast<Object*>(Make(className)));
}

std::string HostTest::Run(const std::string& code) {
    host::LuaHost lua;
    return lua.RunString(code, "test") ? std::string() : lua.error();
}
