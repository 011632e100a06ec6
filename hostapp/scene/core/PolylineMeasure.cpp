/*
 * Measures a polyline segment by segment and finds the point a given fraction along it.
 * pointAtFraction takes the total from polylineLength and then walks the segments again, so both
 * must count them alike.
 */
#include "PolylineMeasure.h"
#include <algorithm>

namespace host::shape {
namespace {
// Four points make 3 segments open and 4 closed; fewer than two make none.
size_t SegmentCount(size_t count, bool closed) { return count < 2 ? 0 : (closed ? count : count - 1); }
}  // namespace

float polylineLength(const Point3* points, size_t count, bool closed) {
    // Summed in double: a path of thousands of interpolated points keeps its
    // length to the last float digit.
    double length = 0;
    const size_t segments = SegmentCount(count, closed);
    for (size_t i = 0; i < segments; ++i) length += Length(points[(i + 1) % count] - points[i]);
    return float(length);
}

Point3 pointAtFraction(const Point3* points, size_t count, bool closed, float u) {
    if (count == 0) return Point3();
    const size_t segments = SegmentCount(count, closed);
    const double total = polylineLength(points, count, closed);
    // Written as a negation so that a NaN total also ends here.
    if (segments == 0 || !(total > 0)) return points[0];
    const double target = double(std::clamp(u, 0.0f, 1.0f)) * total;
    double walked = 0;
    for (size_t i = 0; i < segments; ++i) {
        const Point3 a = points[i], b = points[(i + 1) % count];
        const double len = Length(b - a);
        if (len <= 0) continue;
        if (walked + len >= target) {
            const float f = float(std::clamp((target - walked) / len, 0.0, 1.0));
            return a + (b - a) * f;
        }
        walked += len;
    }
    // Reached when rounding the total to float puts the target slightly beyond the distance
    // walked.
    return points[closed ? 0 : count - 1];
}
}  // namespace host::shape
