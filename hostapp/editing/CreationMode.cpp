/*
 * Runs the creation of objects by mouse as a command mode that is its own mouse callback. Entering
 * the mode makes an object and opens it in the panel before anything is placed; the first click
 * gives it a node and opens a hold. Mouse messages then go to the object's own creation callback,
 * whose answer continues, completes or aborts the creation. Completion accepts the hold as one
 * undo step, and the next first click starts with a new object. Leaving the mode deletes an object
 * that never got a node.
 */
#include "CreationMode.h"
#include "CommandStack.h"
#include "Selection.h"
#include "hostapp/runtime/Registry.h"
#include "hostapp/scene/Scene.h"
#include "hostapp/ui/Panel.h"
#include "shared/host/ClassDesc.h"
#include "shared/host/Hold.h"
#include "shared/host/Interface.h"
#include "shared/host/Object.h"
#include "shared/host/ViewExp.h"

namespace host {
namespace {
constexpr int kCreateModeID = 0x200;

class CreationMode : public CommandMode, public MouseCallBack {
public:
    int Class() override { return CREATE_COMMAND; }
    int ID() override { return kCreateModeID; }
    MouseCallBack* MouseProc(int* numPoints) override {
        *numPoints = 1000;  // the object's callback says when it has its points
        return this;
    }
    ChangeForegroundCallback* ChangeFGProc() override { return nullptr; }
    BOOL ChangeFG(CommandMode*) override { return FALSE; }
    void EnterMode() override {
        if (!Alive()) NewObject();
    }
    void ExitMode() override {
        // An object the user never placed goes; a placed one stays open.
        if (Alive() && !used_) {
            Object* o = obj_;
            // Cleared before the panel is closed and the object deleted, so that a call back into
            // this mode meanwhile does not find an object on its way out.
            obj_ = nullptr;
            if (PanelEdited() == o) PanelEdit(nullptr);
            // Closing the panel runs other code, so the object is checked once more before it is
            // deleted.
            if (host::IsAlive(o, serial_)) o->DeleteMe();
        }
        obj_ = nullptr;
        active_ = false;
    }
    int proc(HWND hwnd, int msg, int point, int flags, IPoint2 m) override;

    ClassDesc* cd_ = nullptr;
    bool active_ = false;

private:
    // The serial is compared as well as the pointer, because a new object may be given the address
    // of a deleted one.
    bool Alive() const { return obj_ && host::IsAlive(obj_, serial_); }
    void NewObject();
    void Abort();

    Object* obj_ = nullptr;
    uint64_t serial_ = 0;
    bool used_ = false;
    INode* node_ = nullptr;
    Matrix3 mat_;
};

CreationMode& Mode() {
    static auto* m = new CreationMode;
    return *m;
}

void CreationMode::NewObject() {
    obj_ = nullptr;
    used_ = false;
    if (!cd_) return;
    Interface* ip = GetCOREInterface();
    auto* a = static_cast<Animatable*>(ip->CreateInstance(cd_->SuperClassID(), cd_->ClassID()));
    obj_ = dynamic_cast<Object*>(a);
    // A class that cannot be instantiated, or whose instance is not an Object, leaves obj_ null;
    // Alive is then false and proc refuses the click.
    if (!obj_) return;
    serial_ = obj_->HostSerial();
    PanelEdit(obj_, BEGIN_EDIT_CREATE);
}

void CreationMode::Abort() {
    INode* n = node_;
    node_ = nullptr;
    theHold.Cancel();
    // The node goes, and its object with it; the next click starts afresh.
    if (PanelEdited() == obj_) PanelEdit(nullptr);
    // Forgotten before the node is deleted, and only after the panel check above, which still
    // needs the pointer.
    obj_ = nullptr;
    if (n) DeleteNode(n);
    NewObject();
}

int CreationMode::proc(HWND hwnd, int msg, int point, int flags, IPoint2 m) {
    Interface* ip = GetCOREInterface();
    ViewExp* vpt = ip->GetViewport(hwnd);
    if (!vpt) return FALSE;
    if (msg == MOUSE_POINT && point == 0 && !node_) {
        // The object made on entering, with whatever was set for it in the panel, is used for the
        // first placement. After that used_ is true and each new creation gets its own object.
        if (used_ || !Alive()) NewObject();
        if (!Alive()) return FALSE;
        // Opened before the node is made, so that making the node belongs to the same undo step as
        // the drag that follows.
        theHold.Begin();
        node_ = ip->CreateObjectNode(obj_);
        used_ = true;
        mat_ = Matrix3();
        ip->SetActiveViewport(hwnd);
        ClearNodeSelection();
        SelectNode(node_, true);
    }
    CreateMouseCallBack* cb = Alive() ? obj_->GetCreateMouseCallBack() : nullptr;
    if (!cb) return FALSE;
    const int answer = cb->proc(vpt, msg, point, flags, m, mat_);
    if (node_) {
        Matrix3 plane;
        vpt->GetConstructionTM(plane);
        // The callback fills mat_ in the coordinates of the construction plane, and multiplying by
        // the plane takes it to the world. On an unrotated plane with its origin at (0, 0, 10), an
        // offset of (5, 0, 0) ends at (5, 0, 10).
        Matrix3 tm = mat_ * plane;
        node_->SetNodeTM(ip->GetTime(), tm);
    }
    ip->ReleaseViewport(vpt);
    // The user's abort counts only once a node exists; before the first click there is nothing to
    // take back.
    if (answer == CREATE_ABORT || (msg == MOUSE_ABORT && node_)) {
        if (node_) Abort();
        return FALSE;
    }
    if (answer == CREATE_STOP) {
        // Only the node is let go. The finished object stays in obj_ and open in the panel until
        // the next first click replaces it.
        if (node_) theHold.Accept("Create");
        node_ = nullptr;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

bool StartCreation(ClassDesc* cd, std::string& error) {
    if (!cd) {
        error = "no such class";
        return false;
    }
    // Only a class whose objects place themselves can be created by clicking.
    auto* probe = dynamic_cast<Object*>(static_cast<Animatable*>(cd->Create(FALSE)));
    // A throwaway instance answers the question. A class that yields nothing, or something other
    // than an Object, counts as not placeable.
    const bool placeable = probe && probe->GetCreateMouseCallBack();
    if (probe) probe->DeleteThis();
    if (!placeable) {
        error = std::string("the class \"") + cd->ClassName() + "\" cannot be created with the mouse";
        return false;
    }
    CreationMode& mode = Mode();
    if (CurrentMode() == &mode) {
        if (mode.cd_ == cd) return true;
        // SetMode ignores a mode that is already on top, so a change of class restarts it by hand.
        // ExitMode drops the old object and clears active_, which is why active_ is set again
        // after it, and cd_ must be new before EnterMode creates from it.
        mode.ExitMode();
        mode.cd_ = cd;
        mode.active_ = true;
        mode.EnterMode();
        return true;
    }
    mode.cd_ = cd;
    mode.active_ = true;
    SetMode(&mode);
    return true;
}

// The mode remembers its last class after it is left, so the class is reported only while the mode
// is on top.
ClassDesc* CreationClass() { return CurrentMode() == &Mode() ? Mode().cd_ : nullptr; }
}  // namespace host
