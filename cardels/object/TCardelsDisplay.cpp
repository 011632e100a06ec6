// The Cardels object in the viewports: how it shows itself, how it is
// picked at object level, what it offers to snapping and how the host's
// creation panel makes one.
#include "TCardels.h"
#include "TCardelsCreateCallBack.h"
#include "shared/host/INode.h"
#include "shared/host/MeshDisplay.h"
#include "shared/host/ViewExp.h"

const std::vector<MeshEdge>& TCardels::Edges() {
    if (!edgesValid_) {
        edges_ = buildEdgeList(mesh_);
        edgesValid_ = true;
    }
    return edges_;
}

int TCardels::Display(TimeValue t, INode* inode, ViewExp* vpt, int) {
    if (!inode || !vpt) return 0;
    GraphicsWindow* gw = vpt->getGW();
    gw->setTransform(inode->GetObjectTM(t));
    UpdateMesh(t);
    if (level_ == 0 || !vpt->IsWire()) MeshRender(mesh_, gw, inode->Mtls(), COMP_ALL, inode->NumMtls());
    if (level_ == 0) return 0;
    // At the cardel level every edge shows, the selected cardels' in the
    // sub-selection colour, unlit; the quads' diagonals dotted.
    const DWORD limits = gw->getRndLimits();
    gw->setRndLimits(limits & ~GW_ILLUM);
    const Point3 sel = GetSubSelColor(), other = GetSelColor();
    const BitArray& faceSel = mesh_.faceSel;
    auto selected = [&](int f) { return f >= 0 && f < faceSel.GetSize() && faceSel[f]; };
    for (const MeshEdge& e : Edges()) {
        if (e.hidden) continue;
        Point3 pts[2] = {mesh_.verts[e.v0], mesh_.verts[e.v1]};
        const Point3 c = selected(e.face0) || selected(e.face1) ? sel : other;
        Point3 rgb[2] = {c, c};
        int style = e.visible ? GW_EDGE_VIS : GW_EDGE_INVIS;
        gw->polyline(2, pts, rgb, FALSE, &style);
    }
    gw->setRndLimits(limits);
    return 0;
}

int TCardels::HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p, ViewExp* vpt) {
    if (!inode || !vpt) return FALSE;
    UpdateMesh(t);
    GraphicsWindow* gw = vpt->getGW();
    gw->setTransform(inode->GetObjectTM(t));
    HitRegion hr;
    MakeHitRegion(hr, type, crossing, 4, p);
    return MeshSelect(mesh_, gw, inode->Mtls(), &hr, flags & HIT_ABORTONHIT, inode->NumMtls());
}

void TCardels::Snap(TimeValue t, INode* inode, SnapInfo* snap, IPoint2* p, ViewExp* vpt) {
    if (creating_ || !inode || !vpt) return;
    UpdateMesh(t);
    MeshSnap(mesh_, vpt->getGW(), snap, p, inode->GetObjectTM(t));
}

CreateMouseCallBack* TCardels::GetCreateMouseCallBack() {
    TheCreateCallBack().SetObj(this);
    return &TheCreateCallBack();
}
