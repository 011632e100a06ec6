#pragma once
#include "shared/host/Matrix3.h"
#include <cstdint>

// One closed polygon of the visibility region (three or four world points).
struct RegionPolygon {
    Point3 pts[4];
    int count = 0;
};

// The part of the ground a camera sees, as three closed polygons of world
// points tested in the XY plane only: the two side triangles from the apex
// behind the camera to the far end, then the far rectangle itself. A camera
// looking level sees a wedge (the rectangle is then a line); a camera looking
// down sees mostly the rectangle.
struct VisibilityRegion {
    RegionPolygon polygons[3];
};

// The region of a camera with transform `targetTM` (looking along its -Z),
// horizontal field of view `fov` in radians, far end `farDist` away, half
// extents grown by `expand` percent and the apex `backOffset` behind it. The
// half-height is 0.75 of the half-width whatever the renderer's aspect.
VisibilityRegion buildVisibilityRegion(const Matrix3& targetTM, float fov, float farDist, int expand, float backOffset);

// Whether p's X and Y fall inside any of the region's polygons (even-odd
// crossing rule; a corner level with p counts as not above it).
bool regionContains(const VisibilityRegion& region, const Point3& p);

// The same test for kRegionBatch points given by their X and Y, written as 1
// (inside) or 0 into inside[]: one sweep per polygon over all the points, so
// the compiler tests several at once.
constexpr int kRegionBatch = 64;
void regionContainsBatch(const VisibilityRegion& region, const float* px, const float* py, int32_t* inside);
