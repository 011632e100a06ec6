// The stack of command modes and the mouse cycles it hands to the top mode,
// as a plug-in meets them through the core interface.
#include "hostapp/editing/CommandStack.h"
#include "hostapp/editing/MouseInput.h"
#include "hostapp/tests/HostFixture.h"
#include "hostapp/views/Viewports.h"
#include "shared/host/CommandMode.h"
#include <string>
#include <utility>
#include <vector>

namespace {
std::vector<std::string> gLog;

// A mode that writes down what the host does with it and the messages its
// mouse procedure receives ("name:msg/point").
class RecordingMode : public CommandMode, public MouseCallBack, public ChangeForegroundCallback {
public:
    RecordingMode(std::string name, int points, bool changesFG = false)
        : name_(std::move(name)), points_(points), changesFG_(changesFG) {}
    int Class() override { return PICK_COMMAND; }
    int ID() override { return 0x7000; }
    MouseCallBack* MouseProc(int* numPoints) override {
        *numPoints = points_;
        return this;
    }
    ChangeForegroundCallback* ChangeFGProc() override { return this; }
    BOOL ChangeFG(CommandMode*) override { return changesFG_; }
    void EnterMode() override { gLog.push_back(name_ + ":enter"); }
    void ExitMode() override { gLog.push_back(name_ + ":exit"); }
    int proc(HWND hwnd, int msg, int point, int, IPoint2) override {
        const bool inView = host::ViewportOfWindow(hwnd) >= 0;
        gLog.push_back(name_ + ":" + std::to_string(msg) + "/" + std::to_string(point) + (inView ? "" : "?"));
        return answer_;
    }
    BOOL IsValid() override { return TRUE; }
    void Invalidate() override {}
    void Validate() override {}
    void callback(TimeValue, IScene*) override { gLog.push_back(name_ + ":foreground"); }

    int answer_ = TRUE;

private:
    std::string name_;
    int points_;
    bool changesFG_;
};

class CommandModes : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        gLog.clear();
    }
    void TearDown() override {
        // The modes below are the test's own: they leave the stack before they go.
        for (RecordingMode* m : {&a, &b}) ip->DeleteMode(m);
        HostTest::TearDown();
    }
    std::vector<std::string> Take() { return std::exchange(gLog, {}); }

    Interface* ip = GetCOREInterface();
    RecordingMode a{"a", 1, true}, b{"b", 2};
};

TEST_F(CommandModes, SetPushPopAndDeleteKeepTheStackAndCallEnterAndExit) {
    ip->SetCommandMode(&a);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:foreground", "a:enter"}));
    ip->PushCommandMode(&b);
    EXPECT_EQ(ip->GetCommandMode(), &b);
    EXPECT_EQ(ip->GetCommandStackEntry(1), &a);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:exit", "b:enter"}));
    ip->PopCommandMode();
    EXPECT_EQ(Take(), (std::vector<std::string>{"b:exit", "a:foreground", "a:enter"}));
    // Setting a mode replaces the top; deleting the top lets the next one in,
    // and an empty stack gets the host's select mode.
    ip->PushCommandMode(&b);
    ip->SetCommandMode(&a);
    EXPECT_EQ(ip->GetCommandStackSize(), 2);
    Take();
    ip->DeleteMode(&a);
    EXPECT_EQ(ip->GetCommandStackSize(), 1);
    EXPECT_EQ(host::StandardModeOf(ip->GetCommandMode()), CID_OBJSELECT);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:exit"}));
}

TEST_F(CommandModes, MouseCyclesCountTheModesPoints) {
    const std::string down = std::to_string(MOUSE_POINT), move = std::to_string(MOUSE_MOVE),
                      free = std::to_string(MOUSE_FREEMOVE), abort = std::to_string(MOUSE_ABORT),
                      prop = std::to_string(MOUSE_PROPCLICK);
    ip->SetCommandMode(&b);  // two points: press and release
    Take();
    host::MouseMove(0, {5, 5}, 0);
    host::MouseDown(0, {10, 10}, 0);
    host::MouseDrag(0, {12, 10}, 0);
    host::MouseUp(0, {14, 10}, 0);
    host::MouseRightClick(0, {14, 10}, 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b:" + free + "/0", "b:" + down + "/0", "b:" + move + "/1",
                                                 "b:" + down + "/1", "b:" + prop + "/0"}));
    // A right click, or a change of mode, within a cycle aborts it.
    host::MouseDown(0, {10, 10}, 0);
    host::MouseRightClick(0, {10, 10}, 0);
    host::MouseDown(0, {10, 10}, 0);
    ip->SetCommandMode(&a);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b:" + down + "/0", "b:" + abort + "/1", "b:" + down + "/0",
                                                 "b:" + abort + "/1", "b:exit", "a:foreground", "a:enter"}));
    // One point a cycle: every press is a cycle of its own; FALSE ends one early.
    host::MouseDown(0, {1, 1}, 0);
    host::MouseUp(0, {1, 1}, 0);
    host::MouseDown(0, {2, 2}, 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:" + down + "/0", "a:" + down + "/0"}));
    ip->SetCommandMode(&b);
    b.answer_ = FALSE;
    host::MouseDown(0, {1, 1}, 0);
    host::MouseDrag(0, {2, 2}, 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:exit", "b:enter", "b:" + down + "/0"}));
}
}  // namespace
