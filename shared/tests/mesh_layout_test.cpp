#include "shared/CardelMeshLayout.h"
#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    int cardels, tesselate;
    int64_t verts, faces, facesPerPlane, tverts;
};

TEST(CardelMeshLayout, CountsPerCardel) {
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

TEST(CardelMeshLayout, IndicesOfACardelsBlock) {
    auto L = CardelMeshLayout::FromParams(1, 2);  // P = 2, S = 3: 16 vertices a grid
    EXPECT_EQ(L.gridIndex(2, 1), 9);
    EXPECT_EQ(L.firstVertex(3), 3 * (16 * 3 + 4));
    EXPECT_EQ(L.firstFace(2), 2 * (18 * 3 + 2));
    EXPECT_EQ(L.gridStart(1, 3), 52 + 32);
    EXPECT_EQ(L.quadStart(0), 48);
    EXPECT_EQ(L.secondLowerCorner(), 12);
}

}  // namespace
