#pragma once
#include "ScreenRegion.h"
#include "shared/host/Mesh.h"
#include <vector>

// Picking a mesh's faces and vertices on the screen, from its vertices
// projected once (projectPoints).
namespace host::view {
struct ScreenHit {
    int index;    // the face or vertex
    float depth;  // how far it is where the region picks it
};

enum MeshHitFlags : unsigned {
    kHitBackCull = 1,        // faces turned away from the eye are not hit
    kHitEdges = 2,           // faces are hit along their edges only (a wireframe view)
    kHitSelectedOnly = 4,    // only selected faces or vertices
    kHitUnselectedOnly = 8,  // only unselected ones
    kHitFirstOnly = 16,      // stop at the first hit
};

// The faces the region picks; hidden faces never, and faces with a corner
// behind the eye or a vertex index outside the mesh neither. `selection`
// (one bit per face) serves the selected/unselected flags. Hits are appended
// to `hits` when it is given; the answer is whether anything was hit.
bool hitFaces(const ScreenPoint* points, size_t numPoints, const Face* faces, size_t numFaces,
              const BitArray* selection, const ScreenRegion& region, unsigned flags, std::vector<ScreenHit>* hits);
// The vertices the region picks (one bit per vertex in `selection`).
bool hitVertices(const ScreenPoint* points, size_t numPoints, const BitArray* selection, const ScreenRegion& region,
                 unsigned flags, std::vector<ScreenHit>* hits);
// The vertices that a selected face uses, one bit per vertex: a mesh keeps
// its selection by faces.
BitArray verticesOfSelectedFaces(const Face* faces, size_t numFaces, const BitArray& faceSelection, size_t numPoints);
}  // namespace host::view
