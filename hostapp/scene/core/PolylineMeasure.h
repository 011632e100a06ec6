#pragma once
#include "shared/host/Point3.h"
#include <cstddef>

// Measuring along a polyline given as its points in order; a closed one runs
// on from its last point back to its first.
namespace host::shape {
// The length along the segments (the closing one included when closed).
float polylineLength(const Point3* points, size_t count, bool closed);
// The point at fraction u of that length (u clamped to 0..1): u = 0 is the
// first point, u = 1 the last one (the first again when closed). Segments of
// no length are passed over. No points give the origin, one point itself.
Point3 pointAtFraction(const Point3* points, size_t count, bool closed, float u);
}  // namespace host::shape
