#include "VisibilityRegion.h"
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

bool polygonContains(const RegionPolygon& poly, float px, float py) {
    bool inside = false;
    for (int i = 0, j = poly.count - 1; i < poly.count; j = i++) {
        const Point3 &a = poly.pts[i], &b = poly.pts[j];
        // The divisor is never zero: the two ends lie on opposite sides of py.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace

bool regionContains(const VisibilityRegion& region, const Point3& p) {
    for (const RegionPolygon& poly : region.polygons)
        if (polygonContains(poly, p.x, p.y)) return true;
    return false;
}
