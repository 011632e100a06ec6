#pragma once
#include "shared/host/Point3.h"

// One face of an analysed surface in world coordinates, its plane solved:
// normal · p + d = 0 for every point p of the plane.
struct SurfaceTriangle {
    Point3 p0, p1, p2;  // in the face's own vertex order
    Point3 normal;      // unit length, or zero for a face without area
    float d = 0;
};
