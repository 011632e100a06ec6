#pragma once
#include "GraphicsWindow.h"
#include "IPoint2.h"
#include "Mesh.h"
#include <vector>

class GraphicsWindow;
class Material;

// What the host's meshes do in viewports: draw themselves, get hit and offer
// their vertices to snapping. (The mesh here is plain data that pure code
// shares, so these are functions of the host rather than the mesh's own.)

// Components of MeshRender.
constexpr int COMP_ALL = 0x00FF;

// Draws the mesh's faces that are not hidden through the window's transform:
// shaded with the materials (face material ID modulo numMat), or, in a
// wireframe window, its visible edges in the window's LINE_COLOR.
HOST_API void MeshRender(Mesh& mesh, GraphicsWindow* gw, Material* mtls, int compFlags = COMP_ALL, int numMat = 1);
// Whether the region picks the mesh (object-level hit test); the window's
// hit code and distance tell the nearest hit.
HOST_API BOOL MeshSelect(Mesh& mesh, GraphicsWindow* gw, Material* mtls, HitRegion* hr, int abortOnHit = FALSE,
                         int numMat = 1);

// What MeshSubObjectHitTest tests and reports.
constexpr DWORD SUBHIT_VERTS = 1 << 0;
constexpr DWORD SUBHIT_FACES = 1 << 1;
constexpr DWORD SUBHIT_EDGES = 1 << 2;
constexpr DWORD SUBHIT_SELONLY = 1 << 3;    // only selected ones (vertices of selected faces)
constexpr DWORD SUBHIT_UNSELONLY = 1 << 4;  // only unselected ones
constexpr DWORD SUBHIT_ABORTONHIT = 1 << 5; // stop at the first

struct MeshSubHitRec {
    DWORD dist;  // smaller is nearer
    int index;   // the vertex or face
};
using SubObjHitList = std::vector<MeshSubHitRec>;

// The faces (not hidden) or vertices of the mesh that the region picks,
// under the window's transform and its render limits (GW_BACKCULL, and
// GW_WIREFRAME: faces are hit along their edges). Answers whether anything
// was hit.
HOST_API BOOL MeshSubObjectHitTest(Mesh& mesh, GraphicsWindow* gw, Material* mtls, HitRegion* hr, DWORD flags,
                                   SubObjHitList& hits, int numMat = 1);

// Snapping: the point a snap has found so far, within `strength` pixels of
// the mouse.
class SnapInfo {
public:
    int strength = 8;     // how near (pixels) a vertex must be
    BOOL found = FALSE;   // whether a snap point was found
    Point3 bestWorld;     // the point in world space
    IPoint2 bestScreen;
    float bestDist = 1e30f;  // its distance on the screen, pixels
};
// Offers the mesh's vertices (under tm, object to world) as snap points.
HOST_API void MeshSnap(Mesh& mesh, GraphicsWindow* gw, SnapInfo* snap, IPoint2* p, const Matrix3& tm);
