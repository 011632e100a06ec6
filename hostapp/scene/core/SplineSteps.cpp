/*
 * Turns knots into evenly stepped point lists, one by interpolating along straight segments, the
 * other by sampling a circle by angle.
 */
#include "SplineSteps.h"
#include <cmath>
#include <numbers>

namespace host::shape {
std::vector<Point3> stepSegments(const std::vector<Point3>& knots, bool closed, int steps) {
    std::vector<Point3> out;
    const size_t n = knots.size();
    if (n == 0) return out;
    const int s = steps < 0 ? 0 : steps;
    const size_t segments = n < 2 ? 0 : (closed ? n : n - 1);
    out.reserve(segments * size_t(s + 1) + 1);
    for (size_t i = 0; i < segments; ++i) {
        const Point3 a = knots[i], b = knots[(i + 1) % n];
        out.push_back(a);
        // Dividing by s + 1 stops short of b, which the next segment or the line after the loop
        // adds: 3 steps from 0 to 100 give 25, 50 and 75.
        for (int k = 1; k <= s; ++k) out.push_back(a + (b - a) * (float(k) / float(s + 1)));
    }
    // A single knot has no segment to add it, so it is added here even when closed.
    if (!closed || n == 1) out.push_back(knots[n - 1]);
    return out;
}

std::vector<Point3> circlePoints(float radius, int steps) {
    const int per = (steps < 0 ? 0 : steps) + 1;
    const int count = 4 * per;
    std::vector<Point3> out;
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const double a = 2 * std::numbers::pi * double(i) / double(count);
        out.push_back({float(radius * std::cos(a)), float(radius * std::sin(a)), 0});
    }
    return out;
}
}  // namespace host::shape
