/*
 * Keeps the four views, the active view's number and the snap settings in one process-wide object,
 * and lets callers reach them by view number. A number out of range gives null, false, an empty
 * name or a default value rather than an access. A change that concerns the active view is stored
 * before it is broadcast, so a listener that asks back sees the new state. ZoomExtents unites the
 * scene's world boxes and writes the framing into the view's UserView.
 */
#include "Viewports.h"
#include "Viewport.h"
#include "hostapp/scene/Scene.h"
#include "shared/host/INode.h"
#include "shared/host/Notify.h"
#include "shared/host/Object.h"
#include "shared/host/TriObject.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace host {
namespace {
// A view's place in the array, the number passed to its Viewport and the order of kNames must
// agree: ViewportOfWindow answers with Index(), while other functions index the arrays.
struct Views {
    std::array<Viewport*, 4> views{new Viewport(0, VIEW_TOP), new Viewport(1, VIEW_FRONT),
                                   new Viewport(2, VIEW_LEFT), new Viewport(3, VIEW_PERSP_USER)};
    int active = 3;
    SnapSettings snap;
};

// Lives as long as the process: views hold references into the scene.
Views& TheViews() {
    static auto* v = new Views;
    return *v;
}

Viewport* View(int i) { return i >= 0 && i < NumViewports() ? TheViews().views[size_t(i)] : nullptr; }

constexpr const char* kNames[] = {"Top", "Front", "Left", "Perspective"};

// The world box of what the node shows.
Box3 NodeBox(INode* n, TimeValue t, ViewExp* vpt) {
    Box3 box;
    Object* o = n->EvalWorldState(t).obj;
    // Only geometry is measured; another kind of object, or none, leaves the box as constructed.
    if (!o || o->SuperClassID() != GEOMOBJECT_CLASS_ID) return box;
    o->GetWorldBoundBox(t, n, vpt, box);
    // An object that reports no box of its own is measured by its mesh, carried into world space.
    if (box.IsEmpty()) {
        TriObjectOf tri(o, t);
        if (tri) {
            const Matrix3 tm = n->GetObjTMAfterWSM(t);
            box = tri->mesh.getBoundingBox(&tm);
        }
    }
    return box;
}
}  // namespace

int NumViewports() { return int(TheViews().views.size()); }

ViewExp* GetViewport(int i) { return View(i); }

int ActiveViewport() { return TheViews().active; }

bool SetActiveViewport(int i) {
    if (i < 0 || i >= NumViewports()) return false;
    // Choosing the view that is already active succeeds without a notification.
    if (i == TheViews().active) return true;
    TheViews().active = i;
    BroadcastNotification(NOTIFY_VIEWPORT_CHANGE);
    return true;
}

bool SetViewportCamera(int i, INode* node) {
    Viewport* v = View(i);
    if (!v) return false;
    if (v->GetViewCamera() == node) return true;
    if (v->ReplaceReference(0, node) != REF_SUCCEED) return false;
    if (i == TheViews().active) BroadcastNotification(NOTIFY_VIEWPORT_CHANGE);
    return true;
}

void ResetViewports() {
    for (Viewport* v : TheViews().views) {
        v->DeleteAllRefs();
        v->Home();
        v->SetWire(v->Index() != 3);
    }
    TheViews().active = 3;
    TheViews().snap = SnapSettings();
}

const char* ViewportName(int i) { return i >= 0 && i < NumViewports() ? kNames[i] : ""; }

int ViewportByName(const std::string& name) {
    for (int i = 0; i < NumViewports(); ++i)
        if (name == kNames[i]) return i;
    return -1;
}

int ViewportOfWindow(HWND hwnd) {
    for (Viewport* v : TheViews().views)
        if (v->GetHWnd() == hwnd) return v->Index();
    return -1;
}

bool SetViewportSize(int i, int width, int height) {
    Viewport* v = View(i);
    // A zero height must not get in: ZoomExtents divides the projection's width by its height.
    if (!v || width < 1 || height < 1 || width > kMaxViewportSide || height > kMaxViewportSide) return false;
    v->SetSize(width, height);
    return true;
}

void SetViewportWire(int i, bool wire) {
    if (Viewport* v = View(i)) v->SetWire(wire);
}

UserView GetUserView(int i) {
    Viewport* v = View(i);
    return v ? v->User() : UserView();
}

void SetUserView(int i, const UserView& u) {
    if (Viewport* v = View(i)) v->User() = u;
}

void ZoomExtents(int i, TimeValue t) {
    Viewport* v = View(i);
    if (!v) return;
    Box3 box;
    ForEachNode([&](INode* n) {
        if (!n->IsHidden()) box += NodeBox(n, t, v);
    });
    // With nothing visible to frame, the view stays where it was.
    if (box.IsEmpty()) return;
    UserView& u = v->User();
    u.target = box.Center();
    const Point3 size = box.Width();
    // Half the box's diagonal, so the sphere around the box fits from any direction. The floor of
    // 1 keeps a single point from giving a zero distance.
    const float radius = std::max(0.5f * size.Length(), 1.0f);
    if (v->GetViewType() == VIEW_PERSP_USER || v->GetViewType() == VIEW_CAMERA) {
        // A sphere just touches a cone of the view's angle at radius / sin(fov / 2); a tenth is
        // added. Radius 25 at 45 degrees gives 27.5 / 0.383, about 71.9.
        u.distance = 1.1f * radius / std::sin(0.5f * u.fov * 3.14159265f / 180.0f);
        return;
    }
    // The box's extent across the view and up it, with a margin.
    const view::ViewProjection vp = v->Projection(t);
    // Where the world's axes go in the view: their parts across and up the screen.
    const Point3 wx = vp.viewTM.VectorTransform(Point3(1, 0, 0)), wy = vp.viewTM.VectorTransform(Point3(0, 1, 0)),
                 wz = vp.viewTM.VectorTransform(Point3(0, 0, 1));
    const Point3 across(std::fabs(wx.x), std::fabs(wy.x), std::fabs(wz.x));
    const Point3 upward(std::fabs(wx.y), std::fabs(wy.y), std::fabs(wz.y));
    const float w = DotProd(across, size), h = DotProd(upward, size);
    const float aspect = float(vp.width) / float(vp.height);
    // The span is measured across the width, so the height is converted by the aspect. At 640 x
    // 480 with w = 100 and h = 90, the height needs 120, and the span becomes 144.
    u.span = 1.2f * std::max({w, h * aspect, 1.0f});
}

view::ViewProjection ViewportProjection(int i, TimeValue t) {
    Viewport* v = View(i);
    return v ? v->Projection(t) : view::ViewProjection();
}

SnapSettings& Snapping() { return TheViews().snap; }

bool LastSnapPreview(int i, IPoint2& screen, Point3& world) {
    Viewport* v = View(i);
    return v && v->LastPreview(screen, world);
}
}  // namespace host
