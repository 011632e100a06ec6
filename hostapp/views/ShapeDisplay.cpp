// How views draw and pick every shape, through its poly-shape.
#include "shared/host/GraphicsWindow.h"
#include "shared/host/INode.h"
#include "shared/host/Shape.h"
#include "shared/host/ViewExp.h"
#include <algorithm>

namespace {
// Every segment of the shape through gw; answers false as soon as `each`
// does (after a segment).
template <class Each>
bool DrawLines(const PolyShape& shape, GraphicsWindow* gw, Each each) {
    for (int i = 0; i < shape.NumLines(); ++i) {
        std::vector<Point3> pts = shape.Line(i).Points();
        const int n = int(pts.size());
        const int segments = n < 2 ? 0 : (shape.Line(i).IsClosed() ? n : n - 1);
        for (int s = 0; s < segments; ++s) {
            Point3 seg[2] = {pts[size_t(s)], pts[size_t((s + 1) % n)]};
            gw->polyline(2, seg, nullptr, FALSE, nullptr);
            if (!each()) return false;
        }
    }
    return true;
}
}  // namespace

int ShapeObject::Display(TimeValue t, INode* inode, ViewExp* vpt, int) {
    if (!inode || !vpt) return 0;
    PolyShape shape;
    MakePolyShape(t, shape);
    GraphicsWindow* gw = vpt->getGW();
    gw->setTransform(inode->GetObjTMAfterWSM(t));
    DrawLines(shape, gw, [] { return true; });
    return 0;
}

int ShapeObject::HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p, ViewExp* vpt) {
    if (!inode || !vpt || !p) return FALSE;
    PolyShape shape;
    MakePolyShape(t, shape);
    HitRegion hr;
    MakeHitRegion(hr, type, crossing, 4, p);
    GraphicsWindow* gw = vpt->getGW();
    gw->setTransform(inode->GetObjTMAfterWSM(t));
    gw->setHitRegion(&hr);
    const DWORD limits = gw->getRndLimits();
    gw->setRndLimits(limits | GW_PICK);
    gw->clearHitCode();
    // A window (a box that is not crossing) takes the shape only when every
    // segment lies inside it; otherwise any segment hit is enough.
    const bool window = type == HITTYPE_BOX && !crossing;
    bool any = false, all = true;
    DWORD nearest = 0xFFFFFFFF;
    DrawLines(shape, gw, [&] {
        const bool hit = gw->checkHitCode() != FALSE;
        if (hit) nearest = std::min(nearest, gw->getHitDistance());
        gw->clearHitCode();
        any = any || hit;
        all = all && hit;
        return window ? all : !(hit && (flags & HIT_ABORTONHIT));
    });
    gw->setRndLimits(limits);
    const bool result = window ? any && all : any;
    gw->setHitCode(result);
    if (result) gw->setHitDistance(nearest);
    return result;
}
