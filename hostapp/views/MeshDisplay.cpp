// What meshes do in viewports: drawn, hit and snapped to through a
// viewport's graphics window, with the views' core doing the work on the
// mesh's vertices projected once. Geometric objects that do not show
// themselves show their triangle mesh this way.
#include "GraphicsWindowImpl.h"
#include "hostapp/views/core/MeshHits.h"
#include "shared/host/INode.h"
#include "shared/host/MeshDisplay.h"
#include "shared/host/TriObject.h"
#include "shared/host/ViewExp.h"
#include <cmath>

using namespace host;
using namespace host::view;

namespace {
// Every vertex of the mesh on the window's screen (and in the view's space).
const std::vector<ScreenPoint>& ProjectMesh(GraphicsWindowImpl& gw, const Mesh& mesh, bool keepViewPoints) {
    // The result is the window's own scratch array, so it holds only until the next projection
    // through the same window. It gets one entry per vertex, which lets a face's vertex numbers
    // index it directly.
    std::vector<ScreenPoint>& screen = gw.ScreenScratch();
    screen.resize(mesh.verts.size());
    const ViewProjection& vp = gw.Projection();
    projectPoints(vp, gw.getTransform(), mesh.verts.data(), mesh.verts.size(), screen.data());
    // Drawing needs the view-space points because it cuts at the near plane. Hit tests pass false,
    // and the view array then still holds whatever was drawn last.
    if (keepViewPoints) {
        std::vector<Point3>& v = gw.ViewScratch();
        v.resize(mesh.verts.size());
        const Matrix3& m = gw.ObjectToView();
        for (size_t i = 0; i < v.size(); ++i) v[i] = m.PointTransform(mesh.verts[i]);
    }
    return screen;
}

// Gives null for a null window and for one of another class; the mesh functions below return early
// on that.
GraphicsWindowImpl* Impl(GraphicsWindow* gw) { return dynamic_cast<GraphicsWindowImpl*>(gw); }

// Turns the window's drawing limits into flags for the face hit test, so that picking follows the
// way the window is set to draw.
unsigned FaceFlags(GraphicsWindow* gw) {
    const DWORD limits = gw->getRndLimits();
    return ((limits & GW_BACKCULL) ? kHitBackCull : 0u) | ((limits & GW_WIREFRAME) ? kHitEdges : 0u);
}
}  // namespace

// The number of points read depends on the type: a box or a circle needs two, anything else takes
// the first. With no points the region keeps its default shape and just carries crossing and
// epsilon.
void MakeHitRegion(HitRegion& hr, int type, int crossing, int epsilon, const IPoint2* p) {
    hr = HitRegion();
    hr.crossing = crossing;
    hr.epsilon = epsilon;
    if (!p) return;
    if (type == HITTYPE_BOX) {
        hr.type = RECT_RGN;
        // The corners may come in any order, as a drag can go any way: (30,10) and (5,40) give
        // left 5, right 30, top 10, bottom 40.
        hr.rect.left = std::min(p[0].x, p[1].x), hr.rect.right = std::max(p[0].x, p[1].x);
        hr.rect.top = std::min(p[0].y, p[1].y), hr.rect.bottom = std::max(p[0].y, p[1].y);
    } else if (type == HITTYPE_CIRCLE) {
        hr.type = CIRCLE_RGN;
        hr.circle.c = p[0];
        // The second point lies on the rim, so the radius is its rounded distance from the centre:
        // (10,10) and (13,14) give 5.
        hr.circle.r = LONG(std::lround(std::hypot(double(p[1].x - p[0].x), double(p[1].y - p[0].y))));
    } else {
        hr.type = POINT_RGN;
        hr.pt = p[0];
    }
}

Point3 GetSelColor() { return Point3(1, 1, 1); }
Point3 GetSubSelColor() { return Point3(1, 0, 0); }

// Draws face by face from the vertices projected once. The caller sets the window's transform
// first, since the projection reads it. Without a picture to draw into, or while the window is
// picking, nothing happens.
void MeshRender(Mesh& mesh, GraphicsWindow* gw, Material* mtls, int, int numMat) {
    GraphicsWindowImpl* g = Impl(gw);
    if (!g || !g->Target() || (gw->getRndLimits() & GW_PICK)) return;
    const std::vector<ScreenPoint>& screen = ProjectMesh(*g, mesh, true);
    const std::vector<Point3>& v = g->ViewScratch();
    const size_t n = v.size();
    const DWORD limits = gw->getRndLimits();
    const bool wire = limits & GW_WIREFRAME;
    for (const Face& f : mesh.faces) {
        // A face that names a vertex the mesh does not have is skipped, as both projected arrays
        // hold exactly n entries.
        if (f.Hidden() || f.v[0] >= n || f.v[1] >= n || f.v[2] >= n) continue;
        const Point3 tri[3] = {v[f.v[0]], v[f.v[1]], v[f.v[2]]};
        if (!wire) {
            if (limits & GW_BACKCULL) {
                const ScreenPoint &a = screen[f.v[0]], &b = screen[f.v[1]], &c = screen[f.v[2]];
                // Twice the signed area on screen tells which way the face looks. Corners (0,0),
                // (10,0), (0,-10) give -100 and are drawn; with the last two swapped the sum is
                // 100 and the face is dropped. A face seen edge-on gives 0 and stays.
                if ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y) > 0) continue;
            }
            // A material number past the end wraps round: number 5 with 3 materials takes the one
            // at index 2. Without materials the window's fill colour serves.
            const Color c = mtls && numMat > 0 ? Color(mtls[f.getMatID() % numMat].Kd) : g->FillColor();
            g->FillViewTriangle(tri, c);
        }
        // Edges come after the fill of their own face. Edge e runs from corner e to the next, so
        // edge 2 closes the triangle back to corner 0.
        if (wire || (limits & GW_POLY_EDGES))
            for (int e = 0; e < 3; ++e)
                if (f.getEdgeVis(e)) g->DrawViewSegment(tri[e], tri[(e + 1) % 3], g->LineColor(), LineStyle::Solid);
    }
}

// Tests the mesh as a whole, so no face selection is passed on. A null hr keeps the region the
// window already has. The window's transform must be set beforehand.
BOOL MeshSelect(Mesh& mesh, GraphicsWindow* gw, Material*, HitRegion* hr, int abortOnHit, int) {
    GraphicsWindowImpl* g = Impl(gw);
    if (!g) return FALSE;
    if (hr) g->setHitRegion(hr);
    const std::vector<ScreenPoint>& screen = ProjectMesh(*g, mesh, false);
    std::vector<ScreenHit> hits;
    const unsigned flags = FaceFlags(gw) | (abortOnHit ? kHitFirstOnly : 0u);
    if (!hitFaces(screen.data(), screen.size(), mesh.faces.data(), mesh.faces.size(), nullptr, g->Region(), flags,
                  &hits))
        return FALSE;
    // Hit keeps the nearer distance each time, so the window ends with the nearest of the hits
    // found.
    for (const ScreenHit& h : hits) g->Hit(h.depth);
    return TRUE;
}

// Faces and vertices are tested into one list, faces first, and each entry carries just a distance
// and an index. A caller asking for both kinds at once cannot tell from the entry which kind it
// is.
BOOL MeshSubObjectHitTest(Mesh& mesh, GraphicsWindow* gw, Material*, HitRegion* hr, DWORD flags, SubObjHitList& out,
                          int) {
    GraphicsWindowImpl* g = Impl(gw);
    if (!g) return FALSE;
    if (hr) g->setHitRegion(hr);
    const std::vector<ScreenPoint>& screen = ProjectMesh(*g, mesh, false);
    unsigned common = (flags & SUBHIT_ABORTONHIT) ? kHitFirstOnly : 0u;
    if (flags & SUBHIT_SELONLY) common |= kHitSelectedOnly;
    if (flags & SUBHIT_UNSELONLY) common |= kHitUnselectedOnly;
    std::vector<ScreenHit> hits;
    if (flags & SUBHIT_FACES)
        hitFaces(screen.data(), screen.size(), mesh.faces.data(), mesh.faces.size(), &mesh.faceSel, g->Region(),
                 common | FaceFlags(gw), &hits);
    // When the first hit is enough, a face already found makes the vertex test needless.
    if ((flags & SUBHIT_VERTS) && !(hits.size() && (flags & SUBHIT_ABORTONHIT))) {
        // A mesh keeps its selection by faces; a vertex counts as selected
        // when a selected face uses it.
        BitArray vertSel;
        // Built only when a selection filter is on, since it has to go through the faces;
        // otherwise the array handed on stays empty.
        if (flags & (SUBHIT_SELONLY | SUBHIT_UNSELONLY))
            vertSel = verticesOfSelectedFaces(mesh.faces.data(), mesh.faces.size(), mesh.faceSel, screen.size());
        hitVertices(screen.data(), screen.size(), &vertSel, g->Region(), common, &hits);
    }
    // Hits are added after what the list already holds, so one list can gather several meshes. The
    // return value speaks for this mesh alone.
    out.reserve(out.size() + hits.size());
    for (const ScreenHit& h : hits) {
        out.push_back({DepthToDistance(h.depth), h.index});
        g->Hit(h.depth);
    }
    return !hits.empty();
}

// Finds the vertex nearest to p on screen. The best distance lives in snap and is carried from
// call to call, so passing the same SnapInfo for many meshes leaves the best of them all. The
// vertices go through tm, and the window's own transform is neither read nor changed.
void MeshSnap(Mesh& mesh, GraphicsWindow* gw, SnapInfo* snap, IPoint2* p, const Matrix3& tm) {
    GraphicsWindowImpl* g = Impl(gw);
    if (!g || !snap || !p) return;
    std::vector<ScreenPoint>& screen = g->ScreenScratch();
    screen.resize(mesh.verts.size());
    projectPoints(g->Projection(), tm, mesh.verts.data(), mesh.verts.size(), screen.data());
    for (size_t i = 0; i < screen.size(); ++i) {
        const ScreenPoint& s = screen[i];
        if (!s.inFront) continue;
        const float d = std::hypot(s.x - float(p->x), s.y - float(p->y));
        // The reach is inclusive, but a tie keeps the earlier vertex: with strength 10 and a best
        // of 4, a vertex at 4 is passed over and one at 3 wins.
        if (d > float(snap->strength) || d >= snap->bestDist) continue;
        snap->found = TRUE;
        snap->bestDist = d;
        snap->bestWorld = mesh.verts[i] * tm;
        snap->bestScreen = IPoint2(int(std::lround(s.x)), int(std::lround(s.y)));
    }
}

int GeomObject::Display(TimeValue t, INode* inode, ViewExp* vpt, int) {
    if (!inode || !vpt) return 0;
    TriObjectOf tri(this, t);
    if (!tri) return 0;
    GraphicsWindow* gw = vpt->getGW();
    // Must come before MeshRender, which projects the vertices with the window's current
    // transform.
    gw->setTransform(inode->GetObjTMAfterWSM(t));
    MeshRender(tri->mesh, gw, inode->Mtls(), COMP_ALL, inode->NumMtls());
    return 0;
}

int GeomObject::HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p, ViewExp* vpt) {
    if (!inode || !vpt) return FALSE;
    TriObjectOf tri(this, t);
    if (!tri) return FALSE;
    HitRegion hr;
    MakeHitRegion(hr, type, crossing, 4, p);
    GraphicsWindow* gw = vpt->getGW();
    // MeshSelect projects through this transform, so it is set first here too.
    gw->setTransform(inode->GetObjTMAfterWSM(t));
    return MeshSelect(tri->mesh, gw, inode->Mtls(), &hr, flags & HIT_ABORTONHIT, inode->NumMtls());
}

void GeomObject::Snap(TimeValue t, INode* inode, SnapInfo* snap, IPoint2* p, ViewExp* vpt) {
    if (!inode || !vpt) return;
    TriObjectOf tri(this, t);
    if (tri) MeshSnap(tri->mesh, vpt->getGW(), snap, p, inode->GetObjTMAfterWSM(t));
}
