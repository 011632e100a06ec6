/*
 * Tests the region a camera covers, built as two triangles from an apex plus a far rectangle, and
 * the test of whether a point lies in it. The first two tests pin the corner positions in camera
 * space and then in world space. The last asks about single points, which are judged by x and y
 * alone, so the region acts as its footprint seen from above.
 */
#include "cardels/look/core/VisibilityRegion.h"
#include <gtest/gtest.h>

namespace {

constexpr float kQuarterTurn = 1.5707964f;  // 90 degrees
constexpr float kEighthTurn = 0.7853982f;   // 45 degrees

// A camera at `pos` looking level along +Y: its -Z axis is world +Y, its Y axis world up.
Matrix3 LevelCamera(const Point3& pos) { return Matrix3({1, 0, 0}, {0, 0, 1}, {0, -1, 0}, pos); }

// The half-width is the far distance times the tangent of half the field of view, and the
// half-height is three quarters of that. For 45 degrees and 1000 this gives 414.21 by 310.66.
// Expand is a percentage added to both, so 100 doubles them, while the far distance stays as it
// is.
TEST(VisibilityRegion, FarCornersFromFieldOfViewFarAndExpand) {
    struct Case {
        float fov, farDist;
        int expand;
        float w, v;
    };
    const Case cases[] = {
        {kQuarterTurn, 100, 0, 100, 75},
        {kEighthTurn, 1000, 0, 414.21356f, 310.66016f},
        {kEighthTurn, 1000, 100, 828.4271f, 621.32031f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fov " << c.fov << " far " << c.farDist << " expand " << c.expand);
        const VisibilityRegion r = buildVisibilityRegion(Matrix3(), c.fov, c.farDist, c.expand, 0);
        const RegionPolygon& far = r.polygons[2];
        // Stops the test here if the count is wrong, before the loop reads four points.
        ASSERT_EQ(far.count, 4);
        const Point3 expected[4] = {
            {c.w, c.v, -c.farDist}, {-c.w, c.v, -c.farDist}, {-c.w, -c.v, -c.farDist}, {c.w, -c.v, -c.farDist}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(far.pts[k].x, expected[k].x);
            EXPECT_FLOAT_EQ(far.pts[k].y, expected[k].y);
            EXPECT_FLOAT_EQ(far.pts[k].z, expected[k].z);
        }
    }
}

TEST(VisibilityRegion, PolygonsAreMappedByTheCameraTransform) {
    // The back offset moves only the apex: y goes from 20 to 20 - 30 = -10, while the far corners
    // stay 100 ahead of the camera, at y = 120.
    const VisibilityRegion r = buildVisibilityRegion(LevelCamera({10, 20, 5}), kQuarterTurn, 100, 0, 30);
    // Apex 30 behind the camera, then the far corners C, D and A, B.
    const Point3 E(10, -10, 5), A(110, 120, 80), B(-90, 120, 80), C(-90, 120, -70), D(110, 120, -70);
    // The triangles leave their fourth pointer null, so the loop below must stop at the polygon's
    // count.
    const Point3* expected[3][4] = {{&E, &C, &D}, {&E, &A, &B}, {&A, &B, &C, &D}};
    for (int p = 0; p < 3; ++p) {
        ASSERT_EQ(r.polygons[p].count, p == 2 ? 4 : 3);
        for (int k = 0; k < r.polygons[p].count; ++k) {
            SCOPED_TRACE(testing::Message() << "polygon " << p << " point " << k);
            EXPECT_FLOAT_EQ(r.polygons[p].pts[k].x, expected[p][k]->x);
            EXPECT_FLOAT_EQ(r.polygons[p].pts[k].y, expected[p][k]->y);
            EXPECT_FLOAT_EQ(r.polygons[p].pts[k].z, expected[p][k]->z);
        }
    }
}

struct ContainsCase {
    const char* what;
    Matrix3 camera;
    float fov, farDist, backOffset;
    Point3 p;
    bool inside;
};

TEST(VisibilityRegion, Contains) {
    const Matrix3 down;  // at the origin looking down -Z
    const Matrix3 level = LevelCamera({0, 0, 0});
    // For a level camera the far rectangle is edge-on from above and the triangles form the wedge.
    // At y = 50 it reaches 50 to each side, so x = 60 is out. With the apex moved back 50, it is
    // about 33 wide to each side at y = -1, so x = 10 is in. With no field of view or no far
    // distance the footprint has no area, and even points on the axis are out.
    const ContainsCase cases[] = {
        {"just inside the far rectangle", down, kQuarterTurn, 100, 0, {99, 74, 0}, true},
        {"beyond its half-width", down, kQuarterTurn, 100, 0, {101, 0, 0}, false},
        {"beyond its half-height", down, kQuarterTurn, 100, 0, {0, 76, 0}, false},
        {"opposite corner", down, kQuarterTurn, 100, 0, {-99, -74, 0}, true},
        {"height does not matter", down, kQuarterTurn, 100, 0, {99, 74, -5000}, true},
        // The crossing rule compares y > py strictly: corners level with the
        // point count as below it, so the upper edge is out and the lower in.
        {"level with the upper corners", down, kQuarterTurn, 100, 0, {50, 75, 0}, false},
        {"level with the lower corners", down, kQuarterTurn, 100, 0, {50, -75, 0}, true},
        {"in front of a level camera", level, kQuarterTurn, 100, 0, {0, 50, 0}, true},
        {"inside the wedge near the far end", level, kQuarterTurn, 100, 0, {-95, 99, 0}, true},
        {"outside the wedge", level, kQuarterTurn, 100, 0, {60, 50, 0}, false},
        {"beyond the far end", level, kQuarterTurn, 100, 0, {0, 101, 0}, false},
        {"beside the camera", level, kQuarterTurn, 100, 0, {10, -1, 0}, false},
        {"beside the camera, apex moved back", level, kQuarterTurn, 100, 50, {10, -1, 0}, true},
        {"behind the moved apex", level, kQuarterTurn, 100, 50, {0, -51, 0}, false},
        {"no field of view, on the view axis", level, 0, 100, 0, {0, 50, 0}, false},
        {"no field of view, looking down", down, 0, 100, 0, {0, 0, 0}, false},
        {"no far distance", down, kQuarterTurn, 0, 0, {0, 0, 0}, false},
        {"no far distance, level", level, kQuarterTurn, 0, 20, {0, -10, 0}, false},
    };
    for (const ContainsCase& c : cases) {
        SCOPED_TRACE(c.what);
        const VisibilityRegion r = buildVisibilityRegion(c.camera, c.fov, c.farDist, 0, c.backOffset);
        EXPECT_EQ(regionContains(r, c.p), c.inside);
    }
}

}  // namespace
