#include "hostapp/scene/core/PolylineMeasure.h"
#include "hostapp/scene/core/SplineSteps.h"
#include <gtest/gtest.h>
#include <numbers>

using namespace host::shape;

namespace {
struct StepCase {
    const char* name;
    std::vector<Point3> knots;
    bool closed;
    int steps;
    std::vector<Point3> points;
};

// Every interpolated point is kept, straight segments included; a closed
// spline steps back to its first knot without repeating it.
TEST(SplineSteps, StraightSegmentsKeepEveryStep) {
    const std::vector<StepCase> cases = {
        {"open, no steps", {{0, 0, 0}, {100, 0, 0}}, false, 0, {{0, 0, 0}, {100, 0, 0}}},
        {"open, 3 steps", {{0, 0, 0}, {100, 0, 0}}, false, 3, {{0, 0, 0}, {25, 0, 0}, {50, 0, 0}, {75, 0, 0}, {100, 0, 0}}},
        {"closed triangle, 1 step", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, true, 1,
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}, {0, 2, 0}, {0, 1, 0}}},
        {"one knot", {{1, 2, 3}}, true, 4, {{1, 2, 3}}},
        {"no knots", {}, false, 2, {}},
        {"negative steps count as none", {{0, 0, 0}, {0, 0, 9}}, false, -3, {{0, 0, 0}, {0, 0, 9}}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Point3> got = stepSegments(c.knots, c.closed, c.steps);
        ASSERT_EQ(got.size(), c.points.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.points[i].x, 1e-5f);
            EXPECT_NEAR(got[i].y, c.points[i].y, 1e-5f);
            EXPECT_NEAR(got[i].z, c.points[i].z, 1e-5f);
        }
    }
}

// A circle's points lie on it, start on +X and turn towards +Y; more steps
// bring its length nearer to 2 pi r.
TEST(SplineSteps, CirclePointsLieOnTheCircle) {
    const std::vector<Point3> pts = circlePoints(10, 6);
    ASSERT_EQ(pts.size(), 28u);
    for (const Point3& p : pts) EXPECT_NEAR(Length(p), 10, 1e-4f);
    EXPECT_NEAR(pts[0].x, 10, 1e-5f);
    EXPECT_NEAR(pts[7].y, 10, 1e-4f);  // the second knot, a quarter turn on
    const float coarse = polylineLength(pts.data(), pts.size(), true);
    const std::vector<Point3> fine = circlePoints(10, 60);
    const float finer = polylineLength(fine.data(), fine.size(), true);
    EXPECT_LT(coarse, finer);
    EXPECT_NEAR(finer, 20 * std::numbers::pi_v<float>, 0.01f);
}
}  // namespace
