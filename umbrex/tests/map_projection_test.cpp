/*
 * Checks the arithmetic that takes world points and lengths to pixels of a square shadow map.
 * makeShadowMapGeometry turns a map size, a light width and the light's matrix into a geometry,
 * which ProjectToMap and PixelLength then read. The light's horizontal direction is taken straight
 * from its matrix. Expected values are worked out by hand.
 */
#include "umbrex/core/ShadowMapGeometry.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A map of 8 pixels over a light 4 units wide: one pixel per unit, the
// light's origin at pixel (4, 4).
ShadowMapGeometry UnitMap(const Matrix3& lightToWorld = Matrix3()) { return makeShadowMapGeometry(8, 4, lightToWorld); }

// The scale is the size over twice the width: 512 / (2 * 100) = 2.56. The half is an integer
// division, so 7 gives 3.
TEST(ShadowMapGeometry, ScaleHalfAndInverse) {
    const ShadowMapGeometry g = makeShadowMapGeometry(512, 100, TransMatrix({1, 2, 3}));
    EXPECT_FLOAT_EQ(g.scale, 2.56f);
    EXPECT_EQ(g.half, 256);
    EXPECT_EQ(makeShadowMapGeometry(7, 1, Matrix3()).half, 3);
    EXPECT_EQ(Point3(1, 2, 3) * g.worldToLight, Point3(0, 0, 0));
}

// mx is half plus the truncated (x - shift) * scale, my is half minus the truncated y * scale.
// Nothing is clamped to the map: y = -4.01 gives 4 + 4 = 8, one past the last row.
TEST(ProjectToMap, TruncatesTowardZero) {
    struct Case {
        Point3 p;
        float xShift;
        float mx, my, mz;
    };
    const Case cases[] = {
        {{1.5f, 2.5f, -3}, 0, 5, 2, -3},   {{-1.5f, -2.5f, 7}, 0, 3, 6, 7},  // rounding down would give 2 and 7
        {{-0.9f, 0.9f, 0}, 0, 4, 4, 0},                                      // both sides of the axis land on it
        {{1, 0, 0}, 1.75f, 4, 4, 0},                                         // x - shift = -0.75
        {{1, 0, 0}, -1.75f, 6, 4, 0},                                        // x - shift = 2.75
        {{-3.99f, -4.01f, 0}, 0, 1, 8, 0},
    };
    const ShadowMapGeometry g = UnitMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.p.x << ", " << c.p.y << " shift " << c.xShift);
        const MapPoint m = ProjectToMap(g, c.p, c.xShift);
        EXPECT_EQ(m.mx, c.mx);
        EXPECT_EQ(m.my, c.my);
        EXPECT_EQ(m.mz, c.mz);
    }
}

TEST(ProjectToMap, GoesThroughTheInverseOfTheLightMatrix) {
    // The light at (10, 20, 30) turned a quarter about Z: its x axis is the world's y.
    const ShadowMapGeometry g = UnitMap(RotateZMatrix(1.5707964f) * TransMatrix({10, 20, 30}));
    // The quarter turn is inexact in single precision, so light-space y is only near 0; truncation
    // toward zero gives pixel 4 whichever sign the error has.
    const MapPoint m = ProjectToMap(g, {10, 22.5f, 25});  // light space (2.5, 0, -5)
    EXPECT_EQ(m.mx, 6);
    EXPECT_EQ(m.my, 4);
    EXPECT_FLOAT_EQ(m.mz, -5);
}

// 1e12 does not fit a 32-bit int, and converting such a float directly is undefined in C++. The
// results must still lie far out on the proper side, with y flipped.
TEST(ProjectToMap, FarPointsStayFarWithoutOverflow) {
    const ShadowMapGeometry g = UnitMap();
    const MapPoint m = ProjectToMap(g, {1e12f, -1e12f, 0});
    EXPECT_GT(m.mx, 1e9f);
    EXPECT_GT(m.my, 1e9f);
    const MapPoint n = ProjectToMap(g, {-1e12f, 1e12f, 0});
    EXPECT_LT(n.mx, -1e9f);
    EXPECT_LT(n.my, -1e9f);
}

TEST(PixelLength, TruncatesTowardZeroAndSaturates) {
    struct Case {
        int size;
        float width, length;
        int pixels;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {8, 4, 2.9f, 2},
        {8, 4, -2.9f, -2},
        {8, 4, 0.99f, 0},
        {10, 2, 1, 2},  // 2.5 pixels
        {10, 2, -1, -2},
        {8, 4, 1e30f, kTruncateLimit},
        {8, 4, -1e30f, -kTruncateLimit},
        {8, 4, nan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " width " << c.width << " length " << c.length);
        EXPECT_EQ(PixelLength(makeShadowMapGeometry(c.size, c.width, Matrix3()), c.length), c.pixels);
    }
}

TEST(HorizontalLightDirection, FlattensTheLightsZAxis) {
    struct Case {
        Point3 z, d;
    };
    const Case cases[] = {
        {{0, -0.8f, 0.6f}, {0, -1, 0}},
        {{3, 4, -5}, {0.6f, 0.8f, 0}},
        {{0, 0, 1}, {0, 0, 0}},  // straight down: no horizontal direction
    };
    for (const Case& c : cases) {
        Matrix3 L;
        // Row 2 is the light's Z axis. Its x and y are brought to length one: (3, 4) has length 5
        // and becomes (0.6, 0.8).
        L.SetRow(2, c.z);
        const Point3 d = horizontalLightDirection(L);
        EXPECT_FLOAT_EQ(d.x, c.d.x);
        EXPECT_FLOAT_EQ(d.y, c.d.y);
        EXPECT_EQ(d.z, 0);
    }
}

}  // namespace
