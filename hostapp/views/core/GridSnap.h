#pragma once
#include "shared/host/Point3.h"

// The construction plane's grid.
namespace host::view {
// The grid point nearest a point of the plane (in the plane's own space,
// z = 0); a spacing that is not positive leaves the point as it is.
Point3 snapToGrid(const Point3& planePoint, float spacing);
}  // namespace host::view
