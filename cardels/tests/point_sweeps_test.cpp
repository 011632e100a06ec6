#include "look/PointSweeps.h"
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Points 0..3 go four at a time where the processor allows, point 4 on its
// own; with point 4 a copy of point 1 the two ways must agree to the bit.
std::vector<Point3> FivePoints() {
    return {{1.5f, -2.25f, 3.0f}, {0.1f, 0.7f, -123.456f}, {1e6f, -1e-3f, 7.0f}, {-0.3f, 0.2f, 0.9f},
            {0.1f, 0.7f, -123.456f}};
}

bool SameBits(const Point3& a, const Point3& b) { return std::memcmp(&a, &b, sizeof(Point3)) == 0; }

TEST(PointSweeps, FourAtATimeAndOneByOneAgreeToTheBit) {
    const float m[12] = {0.8f, 0.6f, 0.01f, -0.6f, 0.8f, 0.02f, 0.03f, 0.04f, 1.1f, 5.5f, -7.25f, 0.125f};
    const float v[8] = {0.3f, -0.95f, 0.95f, 0.3f, 0.0f, 0.0f, 12.0f, -3.0f};
    const std::vector<Point3> in = FivePoints();
    std::vector<Point3> under = FivePoints();
    for (Point3& p : under) p = {p.y, p.z, p.x};
    under[4] = under[1];

    std::vector<Point3> out(5);
    turnPoints(in.data(), out.data(), 5, m);
    EXPECT_TRUE(SameBits(out[1], out[4]));
    const float* mm = m;
    EXPECT_FLOAT_EQ(out[0].x, point_sweeps::turnX(mm, 1.5f, -2.25f, 3.0f));
    EXPECT_FLOAT_EQ(out[0].z, point_sweeps::turnZ(mm, 1.5f, -2.25f, 3.0f));

    for (const float* turn : {m, static_cast<const float*>(nullptr)}) {
        turnPointsFlat(in.data(), out.data(), 5, v, under.data(), turn);
        EXPECT_TRUE(SameBits(out[1], out[4]));
        EXPECT_FLOAT_EQ(out[2].z, turn ? point_sweeps::turnZ(m, under[2].x, under[2].y, under[2].z) : under[2].z);
    }
    turnPointsFlatAt(in.data(), out.data(), 5, v, 42.0f);
    EXPECT_TRUE(SameBits(out[1], out[4]));
    EXPECT_EQ(out[3].z, 42.0f);
    EXPECT_FLOAT_EQ(out[3].y, point_sweeps::flatY(v, -0.3f, 0.2f, 0.9f));

    // In place, as a block that does not move.
    std::vector<Point3> same = in;
    turnPoints(same.data(), same.data(), 5, m);
    turnPoints(in.data(), out.data(), 5, m);
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(SameBits(same[size_t(k)], out[size_t(k)])) << k;
}

}  // namespace
