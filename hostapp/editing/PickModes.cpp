#include "PickModes.h"
#include "CommandStack.h"
#include "Selection.h"
#include "hostapp/views/Viewport.h"
#include "hostapp/views/Viewports.h"
#include "shared/host/Interface.h"
#include "shared/host/Notify.h"

namespace host {
namespace {
constexpr int kPickModeID = 0x200;

class PickMouse : public MouseCallBack {
public:
    int proc(HWND hwnd, int msg, int, int flags, IPoint2 m) override;
};

// The one pick mode of the host, standing for whichever callback is active.
class PickCommandMode : public CommandMode {
public:
    int Class() override { return PICK_COMMAND; }
    int ID() override { return kPickModeID; }
    MouseCallBack* MouseProc(int* numPoints) override {
        *numPoints = 1;
        return &mouse_;
    }
    ChangeForegroundCallback* ChangeFGProc() override { return nullptr; }
    BOOL ChangeFG(CommandMode*) override { return FALSE; }
    void EnterMode() override {
        // Back on top after a mode pushed over it had ended the pick: it has
        // nothing to do any more and leaves the stack.
        if (!pc_) RemoveMode(this);
    }
    // Whatever takes the top ends the pick.
    void ExitMode() override {
        PickModeCallback* pc = pc_;
        pc_ = nullptr;
        if (pc) pc->ExitMode(GetCOREInterface());
    }
    PickModeCallback* pc_ = nullptr;

private:
    PickMouse mouse_;
};

PickCommandMode& Mode() {
    static auto* m = new PickCommandMode;
    return *m;
}

int PickMouse::proc(HWND hwnd, int msg, int, int flags, IPoint2 m) {
    PickModeCallback* pc = Mode().pc_;
    if (!pc) return FALSE;
    Interface* ip = GetCOREInterface();
    ViewExp* vpt = ip->GetViewport(hwnd);
    if (!vpt) return FALSE;
    bool end = false;
    if (msg == MOUSE_POINT) {
        end = pc->HitTest(ip, hwnd, vpt, m, flags) && pc->Pick(ip, vpt);
    } else if (msg == MOUSE_PROPCLICK || (msg == MOUSE_ABORT && (flags & MOUSE_RBUTTON))) {
        end = pc->RightClick(ip, vpt) != FALSE;
    }
    ip->ReleaseViewport(vpt);
    // The callback may have ended or replaced the mode itself.
    if (end && Mode().pc_ == pc) ClearPickMode();
    return FALSE;
}
// A new scene ends a pick mode before the objects it works for go.
void OnReset(void*, NotifyInfo*) { ClearPickMode(); }
}  // namespace

void InstallPickModeHandlers() { RegisterNotification(OnReset, nullptr, NOTIFY_SYSTEM_PRE_RESET); }

void SetPickMode(PickModeCallback* pc) {
    ClearPickMode();
    if (!pc) return;
    PickCommandMode& m = Mode();
    m.pc_ = pc;
    PushMode(&m);
    pc->EnterMode(GetCOREInterface());
}

void ClearPickMode() {
    PickCommandMode& m = Mode();
    if (m.pc_) RemoveMode(&m);  // its ExitMode tells the callback
    m.pc_ = nullptr;
}

PickModeCallback* ActivePickMode() { return Mode().pc_; }
bool IsPickMode(CommandMode* m) { return m == &Mode(); }

INode* PickNode(int view, IPoint2 p, PickNodeCallback* filter) {
    auto* vpt = dynamic_cast<Viewport*>(GetViewport(view));
    if (!vpt) return nullptr;
    INode* n = HitNode(vpt, p, filter ? [filter](INode* node) { return filter->Filter(node) != FALSE; }
                                      : std::function<bool(INode*)>());
    vpt->SetClosestHit(n);
    return n;
}
}  // namespace host
