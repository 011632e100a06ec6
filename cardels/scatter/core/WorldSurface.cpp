/*
 * Gives a mesh's faces in world space and the texture coordinates at a point of a face. The
 * constructor settles where the vertices are read from, the mesh itself or a transformed copy, and
 * face() and uvwAt() both read through that one pointer. Both check a face's vertex indices before
 * using them.
 */
#include "WorldSurface.h"
#include "ScatterThreads.h"
#include "shared/host/Mesh.h"
#include <algorithm>

namespace {
constexpr size_t kVertsPerTask = 1 << 16;
}

WorldSurface::WorldSurface(const Mesh& mesh, const Matrix3& tm, int threads)
    : mesh_(mesh),
      // A mirroring transform turns the winding; the analysis turns the normals back, and so does face().
      mirrored_(tm.Determinant() < 0),
      hasUvw_(!mesh.faces.empty() && mesh.tvFace.size() == mesh.faces.size() && !mesh.tVerts.empty()),
      vertCount_(mesh.verts.size()) {
    // Here the mesh's own vertices are read in place, so the mesh must outlive this object and its
    // vertex array must not be reallocated.
    if (tm == Matrix3()) {
        verts_ = mesh.verts.data();
        return;
    }
    placed_.resize(vertCount_);
    // The count is rounded up, so 65537 vertices make two tasks, of 65536 and 1. Tasks write
    // separate ranges of placed_ and need no lock.
    forEachSpread(threads, (vertCount_ + kVertsPerTask - 1) / kVertsPerTask, [&](size_t task) {
        const size_t end = std::min(vertCount_, (task + 1) * kVertsPerTask);
        for (size_t v = task * kVertsPerTask; v < end; ++v) placed_[v] = mesh.verts[v] * tm;
    });
    verts_ = placed_.data();
}

size_t WorldSurface::faceCount() const { return mesh_.faces.size(); }

SurfaceTriangle WorldSurface::face(size_t f) const {
    const DWORD* v = mesh_.faces[f].v;
    const size_t n = vertCount_;
    if (v[0] >= n || v[1] >= n || v[2] >= n) return {};
    return surfaceTriangle(verts_[v[0]], verts_[v[1]], verts_[v[2]], mirrored_);
}

bool WorldSurface::uvwAt(uint32_t f, float x, float y, Point3& uvw) const {
    if (!hasUvw_ || f >= mesh_.faces.size()) return false;
    const DWORD* v = mesh_.faces[f].v;
    const DWORD* t = mesh_.tvFace[f].t;
    const size_t n = vertCount_, nt = mesh_.tVerts.size();
    if (v[0] >= n || v[1] >= n || v[2] >= n || t[0] >= nt || t[1] >= nt || t[2] >= nt) return false;
    // Barycentric weights of (x, y) in the face seen from above; on the
    // face's plane they are the weights in the face itself.
    const Point3 &a = verts_[v[0]], &b = verts_[v[1]], &c = verts_[v[2]];
    const double d = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y);
    // A face upright or without area covers nothing seen from above, and the weights would divide
    // by zero.
    if (d == 0) return false;
    const double wb = ((double(x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(y) - a.y)) / d;
    const double wc = ((double(b.x) - a.x) * (double(y) - a.y) - (double(x) - a.x) * (double(b.y) - a.y)) / d;
    // With a (0, 0), b (2, 0), c (0, 4) and the point (1, 1), d is 8, wb 0.5, wc 0.25 and wa 0.25.
    // A point outside the face gets a negative weight and is extrapolated, not refused.
    const double wa = 1.0 - wb - wc;
    const Point3 &ta = mesh_.tVerts[t[0]], &tb = mesh_.tVerts[t[1]], &tc = mesh_.tVerts[t[2]];
    uvw = {float(wa * ta.x + wb * tb.x + wc * tc.x), float(wa * ta.y + wb * tb.y + wc * tc.y),
           float(wa * ta.z + wb * tb.z + wc * tc.z)};
    return true;
}
