#include "ViewportPictures.h"
#include "GraphicsWindowImpl.h"
#include "Viewports.h"
#include "hostapp/scene/Scene.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/Object.h"
#include <algorithm>
#include <cmath>

namespace host {
namespace {
const Color kBackground(0.49f, 0.49f, 0.49f);
const Color kGridLine(0.43f, 0.43f, 0.43f), kGridMajor(0.35f, 0.35f, 0.35f), kGridAxis(0.12f, 0.12f, 0.12f);
// At most this many grid lines either way from the origin; a finer grid
// would be a grey wash, so it is drawn ten times coarser.
constexpr int kMaxGridLines = 60;

// The grid on the construction plane, around what the view looks at.
void DrawGrid(GraphicsWindowImpl& gw, ViewExp* vpt, float spacing) {
    Matrix3 plane;
    vpt->GetConstructionTM(plane);
    gw.setTransform(plane);
    // How far the grid must reach: the plane's points under the corners
    // (and the middle) of the view.
    const int w = gw.getWinSizeX(), h = gw.getWinSizeY();
    float reach = 0;
    for (IPoint2 p : {IPoint2(0, 0), IPoint2(w, 0), IPoint2(0, h), IPoint2(w, h), IPoint2(w / 2, h / 2)}) {
        const Point3 q = vpt->GetPointOnCP(p);
        reach = std::max({reach, std::fabs(q.x), std::fabs(q.y)});
    }
    // A perspective view sees the plane up to its horizon: the grid stops a
    // few eye heights away.
    if (gw.isPerspectiveView()) {
        Matrix3 affine;
        vpt->GetAffineTM(affine);
        const Point3 eye = Inverse(affine).GetTrans() * Inverse(plane);
        reach = std::min(reach, 2 * std::max(std::fabs(eye.z), std::hypot(eye.x, eye.y) * 0.5f));
    }
    if (!(spacing > 0) || !std::isfinite(reach)) return;
    while (reach / spacing > kMaxGridLines) spacing *= 10;
    const int n = int(std::ceil(reach / spacing));
    const float extent = float(n) * spacing;
    for (int pass = 0; pass < 3; ++pass) {  // plain lines, then the major ones and the axes over them
        for (int i = -n; i <= n; ++i) {
            const int kind = i == 0 ? 2 : (i % 10 == 0 ? 1 : 0);
            if (kind != pass) continue;
            const Color c = kind == 2 ? kGridAxis : (kind == 1 ? kGridMajor : kGridLine);
            const float at = float(i) * spacing;
            const Matrix3& toView = gw.ObjectToView();
            gw.DrawViewSegment(toView.PointTransform({at, -extent, 0}), toView.PointTransform({at, extent, 0}), c,
                               view::LineStyle::Solid);
            gw.DrawViewSegment(toView.PointTransform({-extent, at, 0}), toView.PointTransform({extent, at, 0}), c,
                               view::LineStyle::Solid);
        }
    }
}
}  // namespace

Image DrawViewport(int i) {
    ViewExp* vpt = GetViewport(i);
    if (!vpt) return Image();
    auto* gw = dynamic_cast<GraphicsWindowImpl*>(vpt->getGW());
    const TimeValue t = GetCOREInterface()->GetTime();
    view::RasterImage picture(gw->getWinSizeX(), gw->getWinSizeY());
    picture.clear(kBackground);
    gw->SetTarget(&picture);
    const DWORD limits = vpt->IsWire() ? (GW_WIREFRAME | GW_Z_BUFFER) : (GW_ILLUM | GW_Z_BUFFER);

    // The grid lies under everything: drawn first, then forgotten by the depth buffer.
    gw->setRndLimits(limits & ~GW_Z_BUFFER);
    DrawGrid(*gw, vpt, Snapping().spacing);

    ForEachNode([&](INode* n) {
        if (n->IsHidden()) return;
        Object* o = n->EvalWorldState(t).obj;
        if (!o) return;
        gw->setRndLimits(limits);
        gw->setTransform(Matrix3());
        const Point3 own = n->NumMtls() > 0 ? n->Mtls()[0].Kd : Point3(0.6f, 0.6f, 0.6f);
        gw->setColor(LINE_COLOR, n->Selected() ? GetSelColor() : own);
        gw->setColor(FILL_COLOR, own);
        o->Display(t, n, vpt, 0);
    });

    IPoint2 at;
    Point3 world;
    if (Snapping().on && LastSnapPreview(i, at, world)) {
        gw->setRndLimits(limits & ~GW_Z_BUFFER);
        gw->setTransform(Matrix3());
        gw->setColor(LINE_COLOR, Point3(0.2f, 0.9f, 1.0f));
        gw->marker(&world, PLUS_SIGN_MRKR);
    }
    gw->SetTarget(nullptr);
    gw->setRndLimits(GW_Z_BUFFER | GW_ILLUM);
    Image out;
    out.width = picture.width;
    out.height = picture.height;
    out.rgba = std::move(picture.rgba);
    return out;
}

bool WriteViewportPicture(int i, const std::string& path, std::string& error) {
    const Image image = DrawViewport(i);
    if (image.empty()) {
        error = "there is no view " + std::to_string(i + 1);
        return false;
    }
    return WritePng(path, image, error);
}
}  // namespace host
