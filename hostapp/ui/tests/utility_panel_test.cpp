// The Utilities tab: a utility class's one instance opened in the command
// panel, closed again, and the panel taken over by objects and utilities
// in turn; the status line scripts read.
#include "hostapp/builtins/Builtins.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/tests/HostFixture.h"
#include "hostapp/ui/Panel.h"
#include "hostapp/ui/UtilityPanel.h"
#include "shared/host/ResourceSections.h"
#include "shared/host/UtilityObj.h"

namespace {
// A utility with a rollup of one button, counting what the panel tells it.
class TestUtility : public UtilityObj {
public:
    Class_ID ClassID() override { return Class_ID(0x7E57, 0x0717); }
    void GetClassName(MSTR& s) override { s = "Test Utility"; }
    // Keeps the IUtil it is given so that a test can close the page from the utility's side. The
    // page is built from dialog template 4711, which SetUpTestSuite must have registered by then.
    void BeginEditParams(Interface* ip, IUtil* iu) override {
        ++begins;
        util = iu;
        page = ip->AddRollupPage(host::HostModule(), 4711, Proc, "Test Utility");
    }
    void EndEditParams(Interface* ip, IUtil*) override {
        ++ends;
        // The page belongs to this utility, so it removes the rollup itself and forgets the
        // handle, which names no window afterwards.
        ip->DeleteRollupPage(page);
        page = nullptr;
        util = nullptr;
    }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    // The instance is shared and lives until the program ends, so a request to delete it must do
    // nothing.
    void DeleteThis() override {}
    static INT_PTR Proc(HWND, UINT msg, WPARAM wParam, LPARAM) {
        // The low word of wParam carries the control's ID, as Notify packs it for a button click.
        if (msg == WM_COMMAND && LOWORD(wParam) == 4712) ++presses;
        return 0;
    }
    int begins = 0, ends = 0;
    // Static because Proc is called without an instance. Unlike begins and ends, it is not set
    // back in SetUp.
    static inline int presses = 0;
    IUtil* util = nullptr;
    HWND page = nullptr;
};

TestUtility& Instance() {
    static auto* u = new TestUtility;  // lives as long as the test program
    return *u;
}

class TestUtilityDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    // PanelOpenUtility casts the void pointer back to Animatable, so exactly that base pointer
    // must go in; another base's address could differ.
    void* Create(BOOL) override { return static_cast<Animatable*>(&Instance()); }
    const TCHAR* ClassName() override { return "Test Utility"; }
    SClass_ID SuperClassID() override { return UTILITY_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(0x7E57, 0x0717); }
    const TCHAR* Category() override { return "Tests"; }
};

class UtilityPanelTest : public HostTest {
protected:
    static void SetUpTestSuite() {
        // Static, since the class directory is given the descriptor's address and the tests use it
        // after this function returns.
        static TestUtilityDesc desc;
        // The lookup prevents a second registration if the suite is set up again in the same
        // process.
        if (!host::FindClassByName("Test Utility")) {
            host::RegisterClass(&desc, "");
            host::AddHostResources(ModuleResources{{}, {{4711, "Test Utility", {{4712, CTL_BUTTON, "Go"}}}}});
        }
    }
    void SetUp() override {
        HostTest::SetUp();
        // The instance outlives each test, so its counts must start from zero for the expected
        // numbers to hold.
        Instance().begins = Instance().ends = 0;
    }
};

TEST_F(UtilityPanelTest, OpenedAndClosedFromAScript) {
    ASSERT_EQ(Run(R"(
        host.utility("Test Utility")
        local p = host.panel()
        assert(p:find("utility Test Utility\n", 1, true), p)
        assert(p:find('4712 button "Go"', 1, true), p)
        host.press(4712)
        host.utility("Test Utility")   -- already open: nothing happens
        host.utility(nil)
        assert(host.panel() == "", host.panel())
    )"), "");
    // The script asks for the utility twice, but the second request finds the same class open and
    // returns early, so there is one begin and one end.
    EXPECT_EQ(Instance().begins, 1);
    EXPECT_EQ(Instance().ends, 1);
    EXPECT_EQ(TestUtility::presses, 1);
    // Scripts reach the same one instance.
    EXPECT_EQ(Run(R"(assert(host.new("Test Utility") == host.new("Test Utility")))"), "");
}

// Each expected error is matched as a part of what Run returns, so text around it does not matter.
// The last case uses host.create, which needs an object that a node can hold.
TEST_F(UtilityPanelTest, WhatCannotBeOpened) {
    const struct {
        const char* code;
        const char* error;
    } cases[] = {
        {"host.utility('Nothing Like It')", "host.utility: unknown class \"Nothing Like It\""},
        {"host.utility('Plane')", "host.utility: \"Plane\" is not a utility"},
        {"host.utility(3)", "host.utility expects a utility's name or nil, got 3"},
        {"host.create('Test Utility')", "is not an object a node can hold"},
    };
    for (const auto& c : cases) {
        const std::string error = Run(c.code);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.code << ": " << error;
    }
}

TEST_F(UtilityPanelTest, ObjectsAndUtilitiesTakeThePanelInTurn) {
    ASSERT_EQ(Run(R"(
        local n = host.create("Plane")
        host.utility("Test Utility")
        host.edit(n)
        assert(not host.panel():find("utility", 1, true), host.panel())
        host.utility("Test Utility")
        assert(not host.panel():find("editing", 1, true), host.panel())
    )"), "");
    // The first opening is ended by host.edit and the second is still open, which gives two begins
    // and one end.
    EXPECT_EQ(Instance().begins, 2);
    EXPECT_EQ(Instance().ends, 1);
    // The utility closes itself; a reset closes it too.
    ASSERT_NE(Instance().util, nullptr);
    // CloseUtility leads to PanelCloseUtility, which forgets the utility before calling
    // EndEditParams, so the end is counted once.
    Instance().util->CloseUtility();
    EXPECT_EQ(host::PanelUtility(), nullptr);
    EXPECT_EQ(Instance().ends, 2);
    EXPECT_EQ(Run("host.utility('Test Utility'); host.reset()"), "");
    EXPECT_EQ(Instance().ends, 3);
    EXPECT_EQ(host::PanelText(), "");
}

TEST_F(UtilityPanelTest, TheStatusLineAsScriptsReadIt) {
    Interface* ip = GetCOREInterface();
    // Prompts stack up: the last one pushed is the current prompt, while the prompts list starts
    // with the oldest.
    ip->PushPrompt("outer");
    ip->PushPrompt("inner");
    ::testing::internal::CaptureStderr();
    // Standard error is captured around this call and dropped, which keeps anything it prints out
    // of the test output.
    ip->DisplayTempPrompt("done", 5000);
    ::testing::internal::GetCapturedStderr();
    ip->ProgressStart("Working", TRUE, nullptr, nullptr);
    ip->ProgressUpdate(40);
    EXPECT_EQ(Run(R"(
        local s = host.status()
        assert(s.prompt == "inner")
        assert(#s.prompts == 2 and s.prompts[1] == "outer")
        assert(s.tempPrompts[1] == "done" and s.tempPromptTimes[1] == 5000)
        assert(s.progress[1] == "Working" and s.progressPercent == 40)
    )"), "");
    ip->ProgressEnd();
    // A percentage of -1 tells scripts that no progress is being shown.
    EXPECT_EQ(Run("assert(host.status().progressPercent == -1)"), "");
}
}  // namespace
