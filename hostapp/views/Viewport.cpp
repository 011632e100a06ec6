/*
 * Works out how a view sees the scene and turns screen points into points on its construction
 * plane. Projection is the root: it is computed afresh for a given time, from the node looked
 * through or else from the user's settings, and the graphics window, the plane points and the
 * snapping all start from it. SnapPoint tries the scene's vertices first and falls back to the
 * plane and its grid; SnapPreview keeps that answer for LastPreview. The current time comes from
 * the core interface, which has to be there before these calls.
 */
#include "Viewport.h"
#include "hostapp/runtime/Registry.h"
#include "hostapp/scene/Scene.h"
#include "hostapp/views/core/GridSnap.h"
#include "shared/host/CameraObject.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/MeshDisplay.h"
#include "shared/host/Notify.h"
#include <cmath>

namespace host {
using namespace view;

namespace {
constexpr float kDegrees = 3.14159265f / 180.0f;
// Parallel views look from far back, so that the scene lies in front of them.
constexpr float kParallelEyeDistance = 100000.0f;

StandardView StandardOf(ViewType t) {
    switch (t) {
    case VIEW_TOP: return StandardView::Top;
    case VIEW_FRONT: return StandardView::Front;
    case VIEW_LEFT: return StandardView::Left;
    default: return StandardView::Perspective;
    }
}
}  // namespace

Viewport::Viewport(int index, ViewType projection)
    : index_(index), projection_(projection), wire_(projection != VIEW_PERSP_USER) {
    Home();
}

TimeValue Viewport::Now() { return GetCOREInterface()->GetTime(); }

void Viewport::Home() {
    user_ = UserView();
    if (projection_ == VIEW_PERSP_USER) user_.target = Point3(0, 0, 0);
}

void Viewport::SetReference(int i, RefTargetHandle t) {
    // The cast is unchecked, so slot 0 may be given only a node or null.
    if (i == 0) camera_ = static_cast<INode*>(t);
}

RefResult Viewport::NotifyRefChanged(Interval, RefTargetHandle target, PartID&, RefMessage msg) {
    if (msg == REFMSG_TARGET_DELETED && target == camera_) {
        // The reference goes before the broadcast, so that listeners do not find the view still
        // looking through the dying node.
        DeleteReference(0);
        if (ActiveViewport() == index_) BroadcastNotification(NOTIFY_VIEWPORT_CHANGE);
    }
    return REF_SUCCEED;
}

ViewProjection Viewport::Projection(TimeValue t) {
    ViewProjection vp;
    vp.width = width_, vp.height = height_;
    if (camera_) {
        Matrix3 camTM = camera_->GetObjTMAfterWSM(t);
        // Scale is taken out of the node's three axes, so that a scaled node does not stretch the
        // view; its position row is left alone.
        for (int r = 0; r < 3; ++r) camTM.SetRow(r, Normalize(camTM.GetRow(r)));
        vp.viewTM = Inverse(camTM);
        vp.perspective = true;
        // Stands in for nodes that are not cameras. A camera's own angle replaces it below and is
        // used without conversion.
        vp.fov = user_.fov * kDegrees;
        if (auto* cam = dynamic_cast<CameraObject*>(camera_->EvalWorldState(t).obj)) {
            Interval iv = FOREVER;
            vp.fov = cam->GetFOV(t, iv);
        }
        return vp;
    }
    if (projection_ == VIEW_PERSP_USER) {
        const float az = user_.azimuth * kDegrees, el = user_.elevation * kDegrees;
        // Points from the target to the eye: azimuth 0 and elevation 0 give (0,-1,0), and
        // elevation 90 puts the eye straight above.
        const Point3 dir(std::sin(az) * std::cos(el), -std::cos(az) * std::cos(el), std::sin(el));
        vp.viewTM = Inverse(lookAtCameraTM(user_.target + dir * user_.distance, user_.target));
        vp.perspective = true;
        vp.fov = user_.fov * kDegrees;
    } else {
        vp.viewTM = Inverse(standardCameraTM(StandardOf(projection_), user_.target, kParallelEyeDistance));
        vp.orthoWidth = user_.span;
    }
    return vp;
}

Matrix3 Viewport::ConstructionTM() const {
    // A view through a node builds on the home grid.
    return camera_ ? Matrix3() : standardPlaneTM(StandardOf(projection_));
}

GraphicsWindow* Viewport::getGW() {
    // Refreshed on every call, so changes of time, size or node reach the window; callers should
    // ask again rather than keep the pointer.
    gw_.SetProjection(Projection(Now()));
    return &gw_;
}

// The answer is in the plane's own coordinates; multiply by the plane to get the world point.
Point3 Viewport::PointOnPlane(const IPoint2& p, const Matrix3& plane) {
    const ViewProjection vp = Projection(Now());
    const Ray ray = screenRay(vp, float(p.x), float(p.y));
    Point3 onPlane;
    if (intersectPlane(ray, plane, onPlane)) return onPlane;
    const float depth = camera_ ? 100.0f : user_.distance;
    Point3 q = (ray.origin + ray.dir * depth) * Inverse(plane);
    q.z = 0;
    return q;
}

Point3 Viewport::GetPointOnCP(const IPoint2& p) { return PointOnPlane(p, ConstructionTM()); }

// The node is not held as a reference, so the serial noted with it decides whether the pointer may
// still be used.
INode* Viewport::GetClosestHit() { return closest_ && IsAlive(closest_, closestSerial_) ? closest_ : nullptr; }
void Viewport::SetClosestHit(INode* node) {
    closest_ = node;
    closestSerial_ = node ? node->HostSerial() : 0;
}

Point3 Viewport::SnapPoint(const IPoint2& in, IPoint2& out, Matrix3* plane2d, DWORD) {
    const Matrix3 plane = plane2d ? *plane2d : ConstructionTM();
    const TimeValue t = Now();
    const SnapSettings& s = Snapping();
    Point3 world;
    bool snapped = false;
    if (s.on && s.vertices) {
        SnapInfo snap;
        snap.strength = s.strength;
        IPoint2 p = in;
        // All visible nodes share one SnapInfo, so the nearest vertex of the whole scene wins.
        ForEachNode([&](INode* n) {
            if (n->IsHidden()) return;
            if (Object* o = n->EvalWorldState(t).obj) o->Snap(t, n, &snap, &p, this);
        });
        if (snap.found) {
            world = snap.bestWorld;
            snapped = true;
        }
    }
    Point3 local;
    if (snapped) {
        // A snapped vertex keeps its height: one 5 above the plane comes back with z 5.
        local = world * Inverse(plane);
    } else {
        local = PointOnPlane(in, plane);
        if (s.on) local = snapToGrid(local, s.spacing);
        world = local * plane;
    }
    const ScreenPoint sp = projectWorld(Projection(t), world);
    // A point behind the eye has no usable screen position, so the input point is returned
    // instead.
    out = sp.inFront ? IPoint2(int(std::lround(sp.x)), int(std::lround(sp.y))) : in;
    return local;
}

void Viewport::SnapPreview(const IPoint2& in, IPoint2& out, Matrix3* plane2d, DWORD flags) {
    const Point3 local = SnapPoint(in, out, plane2d, flags);
    previewScreen_ = out;
    // This must be the plane SnapPoint used, or the world point would be wrong.
    previewWorld_ = local * (plane2d ? *plane2d : ConstructionTM());
    hasPreview_ = true;
}

// Both outputs are written even when no preview was made, so check the result first.
bool Viewport::LastPreview(IPoint2& screen, Point3& world) const {
    screen = previewScreen_;
    world = previewWorld_;
    return hasPreview_;
}
}  // namespace host
