#pragma once
#include "shared/host/Point3.h"
#include <vector>

namespace host {
// One spline of a built-in line shape: its knots joined by straight
// segments, open or closed.
struct Spline {
    std::vector<Point3> knots;
    bool closed = false;
};

// A shape whose splines scripts set and read knot by knot (the built-in
// "Line"); what stands above the scene finds it with dynamic_cast.
class EditableSplines {
public:
    virtual ~EditableSplines() = default;
    virtual std::vector<Spline> GetSplines() = 0;
    // Replaces every spline; the shape's nodes are told of the change.
    virtual void SetSplines(std::vector<Spline> splines) = 0;
};
}  // namespace host
