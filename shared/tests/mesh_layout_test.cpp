/*
 * Pins the arithmetic of a cardel's mesh block: how the two parameters become P planes and S
 * segments, how many vertices and faces follow, and where each part of a block starts. A block
 * holds P + 1 grids of (S + 1) * (S + 1) points, then four more vertices.
 */
#include "shared/CardelMeshLayout.h"
#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    int cardels, tesselate;
    int64_t verts, faces, facesPerPlane, tverts;
};

TEST(CardelMeshLayout, CountsPerCardel) {
    // With S = 32 a grid has 33 * 33 = 1089 points and 2 * 32 * 32 = 2048 faces, so two planes
    // give 3 * 1089 + 4 = 3271 vertices and 3 * 2048 + 2 = 6146 faces.
    const LayoutCase cases[] = {
        {0, 0, 12, 6, 2, 4},          // one plane, S = 1
        {1, 0, 16, 8, 2, 4},          // two planes, S = 1
        {1, 31, 3271, 6146, 2048, 1089},  // two planes, S = 32
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cardels " << c.cardels << " tesselate " << c.tesselate);
        auto L = CardelMeshLayout::FromParams(c.cardels, c.tesselate);
        EXPECT_EQ(L.verticesPerCardel(), c.verts);
        EXPECT_EQ(L.facesPerCardel(), c.faces);
        EXPECT_EQ(L.facesPerPlane(), c.facesPerPlane);
        EXPECT_EQ(L.textureVertices(), c.tverts);
    }
}

// Values a damaged scene may hold build the nearest layout, never an
// overflowing one.
TEST(CardelMeshLayout, ParametersBeyondTheirRangeBuildTheNearestLayout) {
    struct Case {
        int cardels, tesselate, P, S;
    };
    // S is tesselate held to 0..31, plus one; adding before limiting would overflow at INT32_MAX.
    // A cardels value of INT32_MAX gives one plane, not two.
    const Case cases[] = {
        {0, -5, 1, 1},  {0, 40000, 1, 32}, {1, INT32_MAX, 2, 32}, {INT32_MAX, 0, 1, 1},
        {-1, INT32_MIN, 1, 1}, {1, 31, 2, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cardels " << c.cardels << " tesselate " << c.tesselate);
        const auto L = CardelMeshLayout::FromParams(c.cardels, c.tesselate);
        EXPECT_EQ(L.P, c.P);
        EXPECT_EQ(L.S, c.S);
    }
}

TEST(CardelMeshLayout, FitsOnlyCountsAMeshCanHold) {
    const auto small = CardelMeshLayout::FromParams(0, 0);  // 12 vertices, 6 faces a cardel
    // 178956970 cardels need 2147483640 vertices, just below 2^31; one more passes it.
    EXPECT_TRUE(small.fits(INT32_MAX / 12));
    EXPECT_FALSE(small.fits(INT32_MAX / 12 + 1));
    const auto large = CardelMeshLayout::FromParams(1, 31);  // 3271 vertices, 6146 faces a cardel
    EXPECT_TRUE(large.fits(INT32_MAX / 6146));
    EXPECT_FALSE(large.fits(INT32_MAX / 6146 + 1));  // the faces pass 2^31 first
    EXPECT_FALSE(small.fits(-1));
}

TEST(CardelMeshLayout, IndicesOfACardelsBlock) {
    auto L = CardelMeshLayout::FromParams(1, 2);  // P = 2, S = 3: 16 vertices a grid
    EXPECT_EQ(L.gridIndex(2, 1), 9);
    EXPECT_EQ(L.firstVertex(3), 3 * (16 * 3 + 4));
    EXPECT_EQ(L.firstFace(2), 2 * (18 * 3 + 2));
    // Grids count from 1 here: grid 3 starts two grids of 16 points into the block.
    EXPECT_EQ(L.gridStart(1, 3), 52 + 32);
    EXPECT_EQ(L.quadStart(0), 48);
    EXPECT_EQ(L.secondLowerCorner(), 12);
}

}  // namespace
