#include "hostapp/views/core/Raster.h"
#include <gtest/gtest.h>

using namespace host::view;

TEST(Raster, NearerSurfacesHideFartherOnesAndLinesSitOnTop) {
    RasterImage img(20, 20);
    img.clear(Color(0, 0, 0));
    const Color red(1, 0, 0), green(0, 1, 0), white(1, 1, 1);
    // A far red square, then a near green triangle over its upper left half.
    fillTriangle(img, {0, 0, 10}, {20, 0, 10}, {20, 20, 10}, red, red, red);
    fillTriangle(img, {0, 0, 10}, {20, 20, 10}, {0, 20, 10}, red, red, red);
    fillTriangle(img, {0, 0, 5}, {20, 0, 5}, {0, 20, 5}, green, green, green);
    EXPECT_EQ(img.at(3, 3), green);
    EXPECT_EQ(img.at(17, 17), red);
    // Drawn farther, red stays behind the green.
    fillTriangle(img, {0, 0, 8}, {20, 0, 8}, {0, 20, 8}, red, red, red);
    EXPECT_EQ(img.at(3, 3), green);
    // A line on the far square shows; behind the near triangle it does not.
    drawLine(img, {0, 15.5f, 10}, {20, 15.5f, 10}, white, LineStyle::Solid, true);
    EXPECT_EQ(img.at(18, 15), white);
    EXPECT_EQ(img.at(2, 15), green);
    // Dotted lines leave gaps; lines reaching far outside are cut to the picture.
    drawLine(img, {-1e7f, 2.5f, 1}, {1e7f, 2.5f, 1}, white, LineStyle::Dotted, false);
    int lit = 0;
    for (int x = 0; x < 20; ++x) lit += img.at(x, 2) == white;
    EXPECT_GT(lit, 5);
    EXPECT_LT(lit, 15);
}

TEST(Raster, TheNearPlaneCutsWhatReachesBehindTheEye) {
    Point3 a(0, 0, -10), b(0, 0, 10);
    ASSERT_TRUE(clipSegmentNear(a, b, 1));
    EXPECT_FLOAT_EQ(b.z, -1);
    Point3 c(0, 0, 5), d(1, 0, 10);
    EXPECT_FALSE(clipSegmentNear(c, d, 1));

    const Point3 tri[3] = {{0, 0, -10}, {10, 0, -10}, {0, 0, 10}};
    Point3 out[4];
    float w[4][3];
    ASSERT_EQ(clipTriangleNear(tri, 1, out, w), 4);
    for (int i = 0; i < 4; ++i) EXPECT_LE(out[i].z, -1 + 1e-5f);
    const Point3 behind[3] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    EXPECT_EQ(clipTriangleNear(behind, 1, out, w), 0);
}
