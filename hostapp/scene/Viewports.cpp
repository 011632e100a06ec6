/*
 * Keeps a fixed table of four views, made on first use, and announces changes to what the active
 * one shows. Each view has a single reference slot for the node it looks through, and an empty
 * slot means its own projection. Changes to the other views are made without a broadcast.
 */
#include "Viewports.h"
#include "shared/host/INode.h"
#include "shared/host/Notify.h"
#include <array>

namespace host {
namespace {
// A view holds its node as a reference, so it hears of the node's deletion.
class Viewport : public ReferenceMaker, public ViewExp {
public:
    explicit Viewport(ViewType projection) : projection_(projection) {}
    ~Viewport() override { DeleteAllRefs(); }

    INode* GetViewCamera() override { return camera_; }
    // The node takes precedence over projection_ without overwriting it, so emptying the slot is
    // enough to bring the old view back.
    int GetViewType() override { return camera_ ? VIEW_CAMERA : projection_; }
    BOOL IsPerspView() override { return camera_ || projection_ == VIEW_PERSP_USER; }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? camera_ : nullptr; }
    void SetReference(int i, RefTargetHandle t) override {
        if (i == 0) camera_ = static_cast<INode*>(t);
    }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage msg) override;

private:
    ViewType projection_;
    INode* camera_ = nullptr;
};

struct Views {
    std::array<Viewport*, 4> views{new Viewport(VIEW_TOP), new Viewport(VIEW_FRONT), new Viewport(VIEW_LEFT),
                                   new Viewport(VIEW_PERSP_USER)};
    int active = 3;
};

// Lives as long as the process: views hold references into the scene.
Views& TheViews() {
    static auto* v = new Views;
    return *v;
}

bool IsActive(const Viewport* v) { return TheViews().views[size_t(TheViews().active)] == v; }

RefResult Viewport::NotifyRefChanged(Interval, RefTargetHandle target, PartID&, RefMessage msg) {
    if (msg == REFMSG_TARGET_DELETED && target == camera_) {
        // The slot is emptied before the broadcast, so that listeners asking for the view's camera
        // don't get the node being deleted.
        DeleteReference(0);
        if (IsActive(this)) BroadcastNotification(NOTIFY_VIEWPORT_CHANGE);
    }
    return REF_SUCCEED;
}
}  // namespace

int NumViewports() { return int(TheViews().views.size()); }

ViewExp* GetViewport(int i) { return i >= 0 && i < NumViewports() ? TheViews().views[size_t(i)] : nullptr; }

int ActiveViewport() { return TheViews().active; }

bool SetActiveViewport(int i) {
    if (i < 0 || i >= NumViewports()) return false;
    // Choosing the view that is already active succeeds without a broadcast.
    if (i == TheViews().active) return true;
    TheViews().active = i;
    BroadcastNotification(NOTIFY_VIEWPORT_CHANGE);
    return true;
}

bool SetViewportCamera(int i, INode* node) {
    if (i < 0 || i >= NumViewports()) return false;
    Viewport* v = TheViews().views[size_t(i)];
    // This also covers null on a view that has no node: nothing changes, so nothing is announced.
    if (v->GetViewCamera() == node) return true;
    if (v->ReplaceReference(0, node) != REF_SUCCEED) return false;
    if (i == TheViews().active) BroadcastNotification(NOTIFY_VIEWPORT_CHANGE);
    return true;
}

void ResetViewports() {
    // Only the references go; the view objects stay, so pointers handed out by GetViewport remain
    // good.
    for (Viewport* v : TheViews().views) v->DeleteAllRefs();
    TheViews().active = 3;
}
}  // namespace host
