/*
 * Lists the undirected edges of a mesh once each, with up to two adjacent faces and flags merged
 * from the faces that use them. It groups by sorting and keeps no state between calls.
 */
#include "MeshEdges.h"
#include <algorithm>
#include <cstdint>

std::vector<MeshEdge> buildEdgeList(const Mesh& mesh) {
    // Every face's three edges keyed by their ends, sorted so that the
    // halves of a shared edge meet; then each edge once, in the order its
    // first half was named.
    struct Half {
        uint64_t key;
        uint32_t order;  // face * 3 + edge
    };
    const size_t nv = mesh.verts.size();
    std::vector<Half> halves;
    halves.reserve(mesh.faces.size() * 3);
    for (size_t f = 0; f < mesh.faces.size(); ++f) {
        const Face& face = mesh.faces[f];
        // A face that names a vertex outside the mesh adds no edges.
        if (face.v[0] >= nv || face.v[1] >= nv || face.v[2] >= nv) continue;
        for (int e = 0; e < 3; ++e) {
            const DWORD a = face.v[e], b = face.v[(e + 1) % 3];
            // The smaller index goes in the high half, so 3 to 7 and 7 to 3 get the same key.
            halves.push_back({(uint64_t(std::min(a, b)) << 32) | std::max(a, b), uint32_t(f * 3 + e)});
        }
    }
    std::sort(halves.begin(), halves.end(),
              [](const Half& x, const Half& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
    std::vector<std::pair<uint32_t, MeshEdge>> edges;
    for (size_t i = 0; i < halves.size();) {
        size_t j = i;
        MeshEdge edge{DWORD(halves[i].key >> 32), DWORD(halves[i].key & 0xFFFFFFFFu), -1, -1, false, true};
        for (; j < halves.size() && halves[j].key == halves[i].key; ++j) {
            const int f = int(halves[j].order / 3), e = int(halves[j].order % 3);
            const Face& face = mesh.faces[size_t(f)];
            if (edge.face0 < 0) edge.face0 = f;
            else if (edge.face1 < 0) edge.face1 = f;
            // Hidden faces still fill the face slots but do not affect the flags. A third face on
            // an edge finds both slots taken, yet can still make the edge visible.
            if (!face.Hidden()) {
                edge.hidden = false;
                edge.visible = edge.visible || face.getEdgeVis(e);
            }
        }
        edges.emplace_back(halves[i].order, edge);
        i = j;
    }
    // Returns from key order to face order, which keeps the result independent of how the vertices
    // are numbered.
    std::sort(edges.begin(), edges.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<MeshEdge> out;
    out.reserve(edges.size());
    for (auto& [order, e] : edges) out.push_back(e);
    return out;
}
