#include "VisibilityRegion.h"
#include "WideSweeps.h"
#include <cmath>

VisibilityRegion buildVisibilityRegion(const Matrix3& targetTM, float fov, float farDist, int expand,
                                       float backOffset) {
    // The tangent in double, rounded once, so that a 90 degree view gives
    // exactly the far distance as half-width.
    const float h = float(std::tan(double(fov) * 0.5)) * farDist;
    const float w = h + float(expand) * h / 100.0f;
    const float v = 0.75f * w;
    const Point3 A = Point3(w, v, -farDist) * targetTM;
    const Point3 B = Point3(-w, v, -farDist) * targetTM;
    const Point3 C = Point3(-w, -v, -farDist) * targetTM;
    const Point3 D = Point3(w, -v, -farDist) * targetTM;
    const Point3 E = Point3(0, 0, backOffset) * targetTM;
    VisibilityRegion r;
    r.polygons[0] = {{E, C, D}, 3};
    r.polygons[1] = {{E, A, B}, 3};
    r.polygons[2] = {{A, B, C, D}, 4};
    return r;
}

namespace {

// The crossing rule for the edge from vertex j to vertex i: 1 when it
// straddles the horizontal line through (px, py) (ends compared with y > py)
// and meets it to the right of px. Written without branches so that many
// points can be tested at once; an edge that does not straddle divides by 1
// instead of by a possible zero.
CARDELS_SWEEP_PART int32_t crossesRightOf(const Point3& i, const Point3& j, float px, float py) {
    const int32_t straddles = int32_t(i.y > py) ^ int32_t(j.y > py);
    const float dy = j.y - i.y;
    const float den = straddles ? dy : 1.0f;  // kept apart from the quotient, or GCC leaves a branch
    const float x = (j.x - i.x) * (py - i.y) / den + i.x;
    return straddles & int32_t(px < x);
}

// One sweep over n points; with n fixed at compile time the sweep is vectorised.
template <int n>
CARDELS_SWEEP_PART void containsSweep(const VisibilityRegion& region, const float* __restrict px,
                                      const float* __restrict py, int32_t* __restrict inside) {
    for (int k = 0; k < n; ++k) inside[k] = 0;
    for (const RegionPolygon& poly : region.polygons) {
        // A triangle repeats its last corner: the extra edge has no length
        // and straddles nothing, so every polygon has four edges to test.
        const Point3 a = poly.pts[0], b = poly.pts[1], c = poly.pts[2], d = poly.pts[poly.count == 4 ? 3 : 2];
        for (int k = 0; k < n; ++k) {
            const float x = px[k], y = py[k];
            inside[k] |= crossesRightOf(a, d, x, y) ^ crossesRightOf(b, a, x, y) ^ crossesRightOf(c, b, x, y) ^
                         crossesRightOf(d, c, x, y);
        }
    }
}

}  // namespace

CARDELS_WIDE_SWEEP void regionContainsBatch(const VisibilityRegion& region, const float* px, const float* py,
                                            int32_t* inside) {
    containsSweep<kRegionBatch>(region, px, py, inside);
}

bool regionContains(const VisibilityRegion& region, const Point3& p) {
    int32_t inside = 0;
    containsSweep<1>(region, &p.x, &p.y, &inside);
    return inside != 0;
}
