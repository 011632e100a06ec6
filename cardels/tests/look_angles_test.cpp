#include "cardels/look/core/LookAngles.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(PolarAngle, QuadrantsAndTheFullTurn) {
    struct Case {
        float x, y, angle;
    };
    const Case cases[] = {
        {1, 0, 0},
        {0, 1, kLookHalfPi},
        {-1, 0, kLookPi},
        {0, -1, kLookTwoPi - kLookHalfPi},
        {0.70710677f, -0.70710677f, kLookTwoPi - 0.78539819f},
        // A rounding step beyond the unit circle is still on it.
        {1.0000001f, 0, 0},
        {-1.0000001f, 0, kLookPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_FLOAT_EQ(polarAngle(c.x, c.y), c.angle);
    }
}

TEST(WrapAngle, SubtractsTwoPiAtMostTwice) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {
        {1.0f, 1.0f},
        {kLookPi, kLookPi},               // pi itself stays
        {4.0f, 4.0f - kLookTwoPi},        // above pi
        {kLookTwoPi, 0.0f},               // 2*pi is not above 2*pi, but above pi
        {7.0f, 7.0f - kLookTwoPi},        // above 2*pi, then below pi
        {12.0f, 12.0f - 2 * kLookTwoPi},  // above 2*pi, then still above pi
        {-3.0f, -3.0f},                   // nothing is added
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_NEAR(wrapAngle(c.in), c.out, 1e-6f);
    }
}

}  // namespace
