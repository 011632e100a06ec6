#pragma once

namespace host {
// The built-in shapes: "Line" (splines of straight segments through knots
// that scripts set, open or closed, several in one shape) and "Circle" (a
// radius about the pivot, in its XY plane), both with `steps`, the
// interpolated points between two knots.
void RegisterShapeObjects();
}  // namespace host
