#pragma once
#include "shared/host/Mesh.h"
#include <vector>

// A mesh's edges, each once, with the faces on either side.
struct MeshEdge {
    DWORD v0, v1;        // its ends, v0 < v1
    int face0, face1;    // the faces that share it (face1 -1 for an open edge)
    bool visible;        // visible in a face that is not hidden
    bool hidden;         // every face of it is hidden
};

// The edge list of a mesh, in the order the faces first name the edges.
// Faces naming a vertex outside the mesh are left out.
std::vector<MeshEdge> buildEdgeList(const Mesh& mesh);
