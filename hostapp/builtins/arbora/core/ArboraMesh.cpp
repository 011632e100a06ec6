/*
 * Writes the trees into one mesh as equal blocks of vertices and faces whose starts come from
 * CardelMeshLayout. Each tree gets its upright planes, then the shadow card, then the shadow quad,
 * while one small set of texture vertices is shared by the whole mesh. The counts are set before
 * anything is written, because the loops address elements by index.
 */
#include "ArboraMesh.h"
#include "shared/CardelMeshLayout.h"
#include <algorithm>
#include <cmath>

namespace {
// Only the third edge is hidden. Both triangles of a rectangle list their corners so that this
// edge is the diagonal, which leaves the outline showing.
void SetFace(Mesh& mesh, int64_t f, int64_t a, int64_t b, int64_t c, uint16_t mat, bool hidden) {
    Face& face = mesh.faces[size_t(f)];
    face.setVerts(DWORD(a), DWORD(b), DWORD(c));
    face.setEdgeVisFlags(true, true, false);
    face.setMatID(mat);
    face.setSmGroup(0);
    face.SetHide(hidden);
}
}  // namespace

void buildArboraMesh(const std::vector<PlacedTree>& trees, int planes, Mesh& mesh) {
    const CardelMeshLayout L{std::clamp(planes, 1, 2), 1};
    const int S = L.S;
    const int64_t n = int64_t(trees.size());
    mesh.setNumVerts(int(n * L.verticesPerCardel()));
    mesh.setNumFaces(int(n * L.facesPerCardel()));
    mesh.setNumTVFaces(int(n * L.facesPerCardel()));
    mesh.setNumTVerts(int(L.textureVertices()));
    for (int a = 0; a <= S; ++a)
        for (int b = 0; b <= S; ++b)
            mesh.setTVert(int(L.gridIndex(a, b)), UVVert(float(a) / float(S), float(b) / float(S), 0));

    for (int64_t i = 0; i < n; ++i) {
        const PlacedTree& t = trees[size_t(i)];
        const float s = std::sin(t.angle), c = std::cos(t.angle);
        // u runs along the first plane and v across it. At the default angle u is about (1, 0, 0)
        // and v about (0, -1, 0), so a width of 20 spans x from -10 to 10.
        const Point3 u(s, c, 0), v(c, -s, 0);
        const float w = t.width, dw = w / float(S), dh = t.height / float(S), o = w * 0.5f;
        const uint16_t mat = uint16_t(std::clamp(t.matIndex, 0, 0xFFFF));
        // Grids: the first plane, the crossing one, then the card collapsed
        // onto the first plane's bottom edge.
        for (int k = 1; k <= L.P + 1; ++k) {
            const int64_t g = L.gridStart(i, k);
            for (int j = 0; j <= S; ++j)
                for (int r = 0; r <= S; ++r) {
                    Point3 p;
                    if (k == 1) p = t.pos - u * o + u * (float(j) * dw) + Point3(0, 0, float(r) * dh);
                    else if (k <= L.P) p = t.pos + v * o - v * (float(j) * dw) + Point3(0, 0, float(r) * dh);
                    else p = t.pos - u * o + u * (float(j) * dw);
                    mesh.setVert(int(g + L.gridIndex(j, r)), p);
                }
        }
        // All four corners sit on the foot, so the quad has no area but keeps its place in the
        // numbering.
        const int64_t q = L.quadStart(i);
        for (int k = 0; k < 4; ++k) mesh.setVert(int(q + k), t.pos);

        int64_t f = L.firstFace(i);
        for (int k = 1; k <= L.P + 1; ++k) {
            const int64_t g = L.gridStart(i, k);
            const bool hidden = k == L.P + 1;
            for (int j = 0; j < S; ++j)
                for (int r = 0; r < S; ++r) {
                    auto G = [&](int jj, int rr) { return g + L.gridIndex(jj, rr); };
                    // Mirroring swaps the texture columns and leaves the geometry alone: with S =
                    // 1 the corner indices 3, 1, 0 become 1, 3, 2.
                    auto T = [&](int a, int b) { return DWORD(L.gridIndex(t.mirror ? S - a : a, b)); };
                    SetFace(mesh, f, G(j + 1, r + 1), G(j, r + 1), G(j, r), mat, hidden);
                    mesh.tvFace[size_t(f++)].setTVerts(T(j + 1, r + 1), T(j, r + 1), T(j, r));
                    SetFace(mesh, f, G(j, r), G(j + 1, r), G(j + 1, r + 1), mat, hidden);
                    mesh.tvFace[size_t(f++)].setTVerts(T(j, r), T(j + 1, r), T(j + 1, r + 1));
                }
        }
        const DWORD ss = DWORD(L.gridIndex(S, S)), s0 = DWORD(L.gridIndex(0, S)), o0 = DWORD(L.gridIndex(0, 0)),
                    os = DWORD(L.gridIndex(S, 0));
        SetFace(mesh, f, q + 2, q + 1, q, mat, true);
        mesh.tvFace[size_t(f++)].setTVerts(ss, s0, o0);
        SetFace(mesh, f, q, q + 3, q + 2, mat, true);
        mesh.tvFace[size_t(f++)].setTVerts(o0, os, ss);
    }
    mesh.faceSel.SetSize(mesh.getNumFaces());
    mesh.faceSel.ClearAll();
}
