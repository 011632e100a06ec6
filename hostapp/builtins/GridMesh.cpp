/*
 * Builds a flat or height-lifted grid as an indexed triangle mesh. It checks the size first, then
 * lays down vertices with matching texture vertices row by row, then joins them into two triangles
 * per quad. Both passes use the same row length nx, which makes the face indices meet the right
 * vertices.
 */
#include "GridMesh.h"
#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

namespace host {
void BuildGridMesh(Mesh& mesh, float width, float length, int wsegs, int lsegs,
                   const std::function<float(float, float)>& height) {
    wsegs = std::max(wsegs, 1);
    lsegs = std::max(lsegs, 1);
    // Counts are checked before they are multiplied: a mesh holds at most
    // INT_MAX vertices and faces.
    const int64_t verts = (int64_t(wsegs) + 1) * (int64_t(lsegs) + 1), faces = 2 * int64_t(wsegs) * lsegs;
    // For example, 40000 x 40000 segments need 3200000000 faces, which a 32-bit product could not
    // even hold.
    if (verts > INT_MAX || faces > INT_MAX)
        throw std::length_error("a grid of " + std::to_string(wsegs) + " x " + std::to_string(lsegs) +
                                " segments would hold " + std::to_string(faces) + " faces, more than the " +
                                std::to_string(INT_MAX) + " a mesh holds");
    const int nx = wsegs + 1, ny = lsegs + 1;
    mesh.setNumVerts(nx * ny);
    mesh.setNumTVerts(nx * ny);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const float u = float(i) / float(wsegs), v = float(j) / float(lsegs);
            const float z = height ? height(u, v) : 0.0f;
            mesh.setVert(j * nx + i, {(u - 0.5f) * width, (v - 0.5f) * length, z});
            mesh.setTVert(j * nx + i, {u, v, 0});
        }
    mesh.setNumFaces(2 * wsegs * lsegs);
    mesh.setNumTVFaces(2 * wsegs * lsegs);
    int f = 0;
    for (int j = 0; j < lsegs; ++j)
        for (int i = 0; i < wsegs; ++i) {
            // The quad's diagonal from its lower left to its upper right corner stays invisible.
            const DWORD a = DWORD(j * nx + i), b = a + 1, c = a + DWORD(nx) + 1, d = a + DWORD(nx);
            // In a 1 x 1 grid a, b, c, d are 0, 1, 3, 2, giving faces 0 1 3 and 3 2 0. Both run
            // counter-clockwise seen from +Z, which makes them face that way.
            for (int k = 0; k < 2; ++k, ++f) {
                Face& face = mesh.faces[size_t(f)];
                if (k == 0) face.setVerts(a, b, c);
                else face.setVerts(c, d, a);
                // The third edge is the diagonal in both triangles, because each one starts and
                // ends on it.
                face.setEdgeVisFlags(true, true, false);
                face.setSmGroup(1);
                face.setMatID(0);
                // Texture vertices were written under the same indices as the vertices, so the
                // numbers carry over.
                mesh.tvFace[size_t(f)].setTVerts(face.v[0], face.v[1], face.v[2]);
            }
        }
    mesh.faceSel.SetSize(mesh.getNumFaces());
}
}  // namespace host
