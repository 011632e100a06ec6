/*
 * Checks the length of open and closed polylines and the point at a fraction of that length, with
 * cases worked out by hand, a path of very many short segments, and no points at all.
 */
#include "hostapp/scene/core/PolylineMeasure.h"
#include <gtest/gtest.h>
#include <vector>

using namespace host::shape;

namespace {
// A polyline, its expected length, and the point expected at fraction u of that length.
struct MeasureCase {
    const char* name;
    std::vector<Point3> points;
    bool closed;
    float length;
    float u;
    Point3 at;
};

// Lengths and points at fractions, with the closing segment and with
// segments of no length on the way.
TEST(PolylineMeasure, LengthAndPointAtFraction) {
    // The bent line is 30 + 40 = 70 long, so u = 0.5 is 35 along: the whole first leg and 5 up the
    // second, {30, 5, 0}. On the closed square 0.875 of 40 is also 35, halfway down the side that
    // leads from {0, 10, 0} back to the start.
    const std::vector<MeasureCase> cases = {
        {"100 long line, a quarter", {{0, 0, 0}, {100, 0, 0}}, false, 100, 0.25f, {25, 0, 0}},
        {"start", {{0, 0, 0}, {100, 0, 0}}, false, 100, 0, {0, 0, 0}},
        {"end", {{0, 0, 0}, {100, 0, 0}}, false, 100, 1, {100, 0, 0}},
        {"u past the end is clamped", {{0, 0, 0}, {100, 0, 0}}, false, 100, 1.5f, {100, 0, 0}},
        {"bent line, into the second leg", {{0, 0, 0}, {30, 0, 0}, {30, 40, 0}}, false, 70, 0.5f, {30, 5, 0}},
        {"closed square: the closing side counts", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true, 40,
         0.875f, {0, 5, 0}},
        {"closed square at its end is its start", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true, 40, 1,
         {0, 0, 0}},
        {"open square has no fourth side", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, false, 30, 1,
         {0, 10, 0}},
        {"repeated point passed over", {{0, 0, 0}, {0, 0, 0}, {0, 0, 8}}, false, 8, 0.5f, {0, 0, 4}},
        {"one point", {{3, 4, 5}}, true, 0, 0.5f, {3, 4, 5}},
        {"all points equal", {{1, 1, 1}, {1, 1, 1}}, false, 0, 0.5f, {1, 1, 1}},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(polylineLength(c.points.data(), c.points.size(), c.closed), c.length, 1e-4f);
        const Point3 p = pointAtFraction(c.points.data(), c.points.size(), c.closed, c.u);
        EXPECT_NEAR(p.x, c.at.x, 1e-4f);
        EXPECT_NEAR(p.y, c.at.y, 1e-4f);
        EXPECT_NEAR(p.z, c.at.z, 1e-4f);
    }
    EXPECT_EQ(polylineLength(nullptr, 0, true), 0.0f);
    EXPECT_EQ(pointAtFraction(nullptr, 0, false, 0.5f), Point3());
}

// A long path of many interpolated points keeps its length: the steps of
// a 10000 long line cut into 100000 pieces add up to 10000.
TEST(PolylineMeasure, LongFinePathKeepsItsLength) {
    std::vector<Point3> pts;
    // Each x is computed from i instead of by adding 0.1 again and again, so the input carries no
    // growing error of its own.
    for (int i = 0; i <= 100000; ++i) pts.push_back({float(i) * 0.1f, 0, 0});
    EXPECT_NEAR(polylineLength(pts.data(), pts.size(), false), 10000.0f, 0.05f);
    EXPECT_NEAR(pointAtFraction(pts.data(), pts.size(), false, 0.9f).x, 9000.0f, 0.05f);
}
}  // namespace
