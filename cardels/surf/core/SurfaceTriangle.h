#pragma once
#include "shared/host/Matrix3.h"

// One face of an analysed surface in world coordinates, its plane solved:
// normal · p + d = 0 for every point p of the plane.
struct SurfaceTriangle {
    Point3 p0, p1, p2;  // in the face's own vertex order
    Point3 normal;      // unit length, or zero for a face without area
    float d = 0;
};

// The face with corners p0, p1, p2 (world coordinates). The normal follows
// the corners' winding, e1 × e2 with e1 = p1 − p0 and e2 = p2 − p0, turned
// round when the transform that placed them mirrors, so that a face keeps
// looking to the side it was made to look to.
inline SurfaceTriangle surfaceTriangle(const Point3& p0, const Point3& p1, const Point3& p2, bool mirrored) {
    SurfaceTriangle t{p0, p1, p2, {}, 0};
    const Point3 e1 = p1 - p0, e2 = p2 - p0;
    t.normal = Normalize(mirrored ? CrossProd(e2, e1) : CrossProd(e1, e2));
    t.d = -DotProd(t.normal, p0);
    return t;
}
