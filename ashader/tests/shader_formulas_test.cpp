#include "ashader/core/ShaderFormulas.h"
#include <gtest/gtest.h>

namespace {
TEST(ShaderFormulas, ShadowRampBlocksOnWhiteAndPassesFromMidGreyDown) {
    struct Case {
        float m, qa, qx, passes;
    };
    const Case cases[] = {
        {1, 1, 1, 0},         // a white mask blocks
        {0.75f, 1, 1, 0.5f},  // between white and mid-grey the light ramps
        {0.5f, 1, 1, 1},      // mid-grey and darker let it all through
        {0, 1, 1, 1},
        {0, 0.5f, 0.4f, 0.4f},    // half the alpha: black passes the light tinted by q
        {0.5f, 1, 0.25f, 0.25f},  // mid-grey takes q's colour
        {1, 0.5f, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "m " << c.m << " qa " << c.qa << " qx " << c.qx);
        EXPECT_FLOAT_EQ(shadowRamp(c.m, c.qa, c.qx), c.passes);
    }
}

TEST(ShaderFormulas, TintAndBlend) {
    EXPECT_FLOAT_EQ(tintChannel(0.8f, 0.5f, 1), 0.4f);  // full tint: the colour times the tint
    EXPECT_FLOAT_EQ(tintChannel(0.8f, 0.5f, 0.5f), 0.6f);
    EXPECT_FLOAT_EQ(tintChannel(0.8f, 0.5f, 0), 0.8f);
    EXPECT_FLOAT_EQ(blendChannel(0.2f, 0, 0.9f), 0.2f);  // transparent: what lies behind
    EXPECT_FLOAT_EQ(blendChannel(0.2f, 1, 0.9f), 0.9f);
    EXPECT_FLOAT_EQ(blendChannel(0.2f, 0.25f, 0.6f), 0.3f);
}
}  // namespace
