/*
 * Seats cardels batch by batch. Each batch takes sample points and pivot heights from the
 * vertices, looks all the points up on the surface in one call, then lifts the cardels that were
 * hit. Entry i of the three arrays belongs to cardel first + i.
 */
#include "SeatCardels.h"
#include "InternalErrors.h"
#include "SurfaceAnalysis.h"
#include <algorithm>

namespace {
// Cardels asked about at once, so that the lookups of a batch overlap their
// memory reads.
constexpr int kBatch = 256;
}  // namespace

Point2 cardelSamplePoint(const Point3& a, const Point3& b, float pvoffset) {
    // Measured from the midpoint: 0 gives -0.5, which lands on a, 50 gives the midpoint, and 100
    // gives 0.5, which lands on b.
    const float pv = (pvoffset - 50.0f) / 100.0f;
    const Point3 m = (a + b) / 2.0f;
    const Point3 d = b - a;
    const float l = Length(d);
    Point2 q(m.x, m.y);
    // Coincident corners would divide by zero, so the midpoint stands.
    if (l > 0) {
        q.x = m.x + (d.x / l) * (l * pv);
        q.y = m.y + (d.y / l) * (l * pv);
    }
    return q;
}

int seatCardels(Point3* verts, size_t vertexCount, int faceCount, const CardelMeshLayout& layout, float pvoffset,
                const Matrix3& tm, const SurfaceAnalysis& surface, InternalErrors& errors) {
    const int64_t perCardel = layout.verticesPerCardel();
    int64_t count = faceCount > 0 ? faceCount / layout.facesPerCardel() : 0;
    // With 10 vertices at 4 per cardel, at most 2 cardels are handled.
    if (!SURFACE_CHECK(errors, count * perCardel <= int64_t(vertexCount))) count = int64_t(vertexCount) / perCardel;
    const Matrix3 inv = Inverse(tm);
    const int64_t corner = layout.secondLowerCorner();

    Point2 points[kBatch];
    float pivotZ[kBatch];
    SurfaceAnalysis::Height heights[kBatch];
    int moved = 0;
    for (int64_t first = 0; first < count; first += kBatch) {
        const int n = int(std::min<int64_t>(kBatch, count - first));
        for (int i = 0; i < n; ++i) {
            const Point3* v = verts + (first + i) * perCardel;
            const Point3 a = v[0] * tm, b = v[corner] * tm;
            points[i] = cardelSamplePoint(a, b, pvoffset);
            pivotZ[i] = (a.z + b.z) / 2.0f;
        }
        surface.heightsAt(points, size_t(n), heights);
        for (int i = 0; i < n; ++i) {
            if (!heights[i].found) continue;
            // Vertices are in object space: where tm doubles z, a world lift of 10 becomes 5.
            const float lift = inv.VectorTransform(Point3(0, 0, heights[i].z - pivotZ[i])).z;
            Point3* v = verts + (first + i) * perCardel;
            for (int64_t k = 0; k < perCardel; ++k) v[k].z += lift;
            ++moved;
        }
    }
    return moved;
}
