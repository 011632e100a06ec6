#pragma once
#include "shared/host/Point3.h"
#include <vector>

// The interpolated points of the host's built-in shapes: between two knots
// `steps` points more, every one kept (also along straight segments).
namespace host::shape {
// A spline of straight segments through `knots`: each knot, then `steps`
// points evenly between it and the next; the last knot of an open spline
// ends it, a closed one also steps back from its last knot to its first
// (without repeating the first). Negative steps count as 0.
std::vector<Point3> stepSegments(const std::vector<Point3>& knots, bool closed, int steps);
// A circle of `radius` about the origin in the XY plane: four knots on the
// axes (+X first, turning towards +Y) and `steps` points between two, all
// on the circle.
std::vector<Point3> circlePoints(float radius, int steps);
}  // namespace host::shape
