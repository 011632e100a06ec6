#include "CardelMeshFixture.h"
#include "RasterFixture.h"
#include "umbrex/core/CardelMeshCorners.h"
#include "umbrex/core/ExclusivityTags.h"
#include "umbrex/core/ItemCards.h"
#include "cardels/object/core/BuildMesh.h"
#include <gtest/gtest.h>

namespace {

const int vmap = 0, hmap = 0;

// A light that looks towards +Y and 45 degrees down: its axes are
// unnormalised so that its inverse is exact. In light space q.x = x,
// q.y = (y + z) / 2 and q.z = (z - y) / 2; over 64 pixels and a width value
// of 16 (2 pixels a unit) a point lands at column 32 + trunc(2x), row
// 32 - trunc(y + z), depth (y - z) / 2. Its horizontal direction is -Y.
const Matrix3 kLight({1, 0, 0}, {0, 1, 1}, {0, -1, 1}, {0, 0, 0});
// The same light from below the ground, looking towards +Y and up:
// q.y = (z - y) / 2, so points towards the light rise in the map and a
// horizontal card comes out upside down.
const Matrix3 kLightFromBelow({1, 0, 0}, {0, -1, 1}, {0, -1, -1}, {0, 0, 0});

struct Expected {
    int columnFirst, columnLast, rowFirst, rowLast;
    float depthFirst, depthLast;
};

void ExpectCard(const ShadowCard& c, const Expected& e) {
    EXPECT_EQ(c.columnFirst, e.columnFirst);
    EXPECT_EQ(c.columnLast, e.columnLast);
    EXPECT_EQ(c.rowFirst, e.rowFirst);
    EXPECT_EQ(c.rowLast, e.rowLast);
    EXPECT_FLOAT_EQ(c.depthFirst, e.depthFirst);
    EXPECT_FLOAT_EQ(c.depthLast, e.depthLast);
}

// Cardel 0 is 10 wide along (0.6, 0.8), 6 high, its lower edge's middle at
// (10, 20, 0); cardel 1 is 5 wide along +X, 10 high, centred on (-7, 4, 0).
const std::vector<CornerCardel> kTwoCardels{
    {{7, 16, 0}, {7, 16, 6}, {13, 24, 0}, 2},
    {{-9.5f, 4, 0}, {-9.5f, 4, 10}, {-4.5f, 4, 0}, 5},
};

TEST(CardelCards, FromTheCornersOfEachMeshBlock) {
    struct Case {
        int cardels, tesselate;
        float pvoffset;
        Expected vertical0, vertical1;
    };
    // The horizontal cards do not depend on the pivot: offset 5 %, scale 80 %
    // put cardel 0's from (10, 24, 0.3) to (10, 16, 0.3), 8 pixels to each
    // side, and cardel 1's from (-7, 6, 0.5) to (-7, 2, 0.5), 4 pixels to each side.
    const Expected horizontal0{44, 60, 8, 16, 11.85f, 7.85f}, horizontal1{14, 22, 26, 30, 2.75f, 0.75f};
    // With the pivot at the lower left corner (pvoffset 0) the vertical
    // card's base moves to that corner, shifted back along the light's x by
    // as much: cardel 0 (at an angle to the light) comes out 4 columns
    // further right, lower and nearer; cardel 1 (square to the light) stays.
    const Expected at50{42, 62, 6, 12, 7, 10}, at0{46, 66, 6, 16, 7, 8};
    const Expected other{13, 23, 18, 28, -3, 2};
    const Case cases[] = {
        {0, 0, 50, at50, other}, {0, 1, 50, at50, other}, {1, 0, 50, at50, other},
        {1, 1, 50, at50, other}, {0, 0, 0, at0, other},   {1, 1, 0, at0, other},
    };
    const ShadowMapGeometry g = makeShadowMapGeometry(64, 16, kLight);
    const Point3 d = horizontalLightDirection(kLight);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cardels " << c.cardels << " tesselate " << c.tesselate << " pvoffset "
                                        << c.pvoffset);
        const CardelMeshLayout L = CardelMeshLayout::FromParams(c.cardels, c.tesselate);
        // The object's vertices lie 100 units off along X; its transform brings them back.
        Mesh mesh = CornerCardelMesh(L, kTwoCardels);
        for (Point3& v : mesh.verts) v.x += 100;
        const Matrix3 objectToWorld = TransMatrix({-100, 0, 0});
        ASSERT_EQ(cardelCount(mesh, L), 2);
        for (int64_t j = 0; j < 2; ++j) {
            CardelCorners corners;
            int matId = -1;
            ASSERT_TRUE(cardelMeshCorners(mesh, L, j, objectToWorld, corners, matId));
            EXPECT_EQ(matId, kTwoCardels[size_t(j)].matId);
            const ItemCards cards =
                cardelCards(g, corners, c.pvoffset, j == 1, ItemShadowSettings{}, d, {&vmap, &hmap}, {j, 6});
            ASSERT_EQ(cards.count, 2);
            ExpectCard(cards.card[0], j == 0 ? c.vertical0 : c.vertical1);
            ExpectCard(cards.card[1], j == 0 ? horizontal0 : horizontal1);
            EXPECT_EQ(cards.card[0].opacityMap, &vmap);
            EXPECT_EQ(cards.card[1].opacityMap, &hmap);
            EXPECT_EQ(cards.card[0].mirrored, j == 1);
            EXPECT_FALSE(cards.card[1].mirrored);
            for (const ShadowCard& card : cards) {
                EXPECT_EQ(card.itemTag, j + 1);
                EXPECT_EQ(card.nodeTag, 7);
            }
        }
    }
}

TEST(CardelCards, AMeshShortOfItsLastBlockGivesNoCorners) {
    const CardelMeshLayout L = CardelMeshLayout::FromParams(0, 1);
    Mesh mesh = CornerCardelMesh(L, kTwoCardels);
    mesh.setNumVerts(int(L.verticesPerCardel() + L.secondLowerCorner()));  // cardel 1's lower right corner is gone
    CardelCorners corners;
    int matId = -1;
    EXPECT_TRUE(cardelMeshCorners(mesh, L, 0, Matrix3(), corners, matId));
    EXPECT_FALSE(cardelMeshCorners(mesh, L, 1, Matrix3(), corners, matId));
    EXPECT_EQ(cardelCount(Mesh(), L), 0);
}

TEST(ItemCards, SettingsAndMapsDecideWhichCardsThereAre) {
    struct Case {
        bool vertical, horizontal;
        const void *vmap, *hmap;
        int count;
        bool firstIsVertical;
    };
    const Case cases[] = {
        {true, true, &vmap, &hmap, 2, true},
        {true, true, nullptr, nullptr, 1, true},  // no map: opaque vertical only
        {false, true, nullptr, &hmap, 1, false},
        {true, false, &vmap, &hmap, 1, true},
        {false, false, &vmap, &hmap, 0, false},
    };
    const ShadowMapGeometry g = makeShadowMapGeometry(64, 16, kLight);
    const TreeItem tree{{10, 20, 0}, 10, 6, false};
    const CardelCorners cardel{{7, 16, 0}, {7, 16, 6}, {13, 24, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vertical " << c.vertical << " horizontal " << c.horizontal);
        ItemShadowSettings s;
        s.vertical = c.vertical;
        s.horizontal = c.horizontal;
        for (const ItemCards& cards : {treeCards(g, tree, s, {0, -1, 0}, {c.vmap, c.hmap}, {0, 0}),
                                       cardelCards(g, cardel, 50, false, s, {0, -1, 0}, {c.vmap, c.hmap}, {0, 0})}) {
            ASSERT_EQ(cards.count, c.count);
            if (c.count) {
                EXPECT_EQ(cards.card[0].rowFirst, c.firstIsVertical ? 6 : 8);
            }
        }
    }
}

TEST(TreeCards, AsACardelCentredOnTheTreesFoot) {
    struct Case {
        float offset, scale;
        Expected horizontal;
    };
    const Case cases[] = {
        {5, 80, {44, 60, 8, 16, 11.85f, 7.85f}},
        {50, 50, {47, 57, 7, 12, 9.75f, 7.25f}},  // from (10, 22.5, 3) to (10, 17.5, 3), 5 pixels to each side
    };
    const ShadowMapGeometry g = makeShadowMapGeometry(64, 16, kLight);
    const Point3 d = horizontalLightDirection(kLight);
    for (const Case& c : cases) {
        const ItemShadowSettings s{true, true, c.offset, c.scale};
        const ItemCards tree = treeCards(g, {{10, 20, 0}, 10, 6, true}, s, d, {&vmap, &hmap}, {70000, 3});
        ASSERT_EQ(tree.count, 2);
        ExpectCard(tree.card[0], {42, 62, 6, 12, 7, 10});
        ExpectCard(tree.card[1], c.horizontal);
        EXPECT_TRUE(tree.card[0].mirrored);
        EXPECT_EQ(tree.card[0].itemTag, itemTag(70000));
        EXPECT_EQ(tree.card[0].nodeTag, 4);
    }
}

TEST(ItemCards, AHorizontalCardSeenFromBelowDrawsNothing) {
    const ShadowMapGeometry g = makeShadowMapGeometry(64, 16, kLightFromBelow);
    const ItemCards cards = treeCards(g, {{10, 20, 0}, 10, 6, false}, ItemShadowSettings{},
                                      horizontalLightDirection(kLightFromBelow), {nullptr, &hmap}, {0, 0});
    ASSERT_EQ(cards.count, 2);
    EXPECT_LT(cards.card[1].rowLast, cards.card[1].rowFirst);

    RasterFixture both(64), verticalOnly(64);
    drawItemCards(both.Buffers(), cards, true, true);
    RasterizeCard(verticalOnly.Buffers(), cards.card[0], true, true);
    EXPECT_EQ(both.Picture(), verticalOnly.Picture());
    EXPECT_EQ(both.cache.size(), 0u);
    EXPECT_NE(both.Depth(52, 50), kEmptyDepth);  // the vertical card is there
}

// The mirror flag of each cardel as the object's own build writes its mesh,
// read back from the texture faces, for every tesselation's first column.
TEST(CardelMeshMirrored, ReadFromTheMeshTheBuildMade) {
    for (int tesselate : {0, 1, 3, 31}) {
        for (int cardels : {0, 1}) {
            CardelStore store;
            for (int i = 0; i < 40; ++i) {
                TCardel c;
                c.pos = Point3(float(i), 0, 0);
                c.width = 20;
                c.height = 30;
                c.matID = 1;
                c.rotation = 1.5707964f;
                c.seed = float(i * 977 % 32768);
                store.append(c);
            }
            BuildParams params;
            params.cardels = cardels;
            params.tesselate = tesselate;
            params.random.mirror = true;
            CardelRandom rng;
            Mesh mesh;
            TCardelsLayout built;
            ASSERT_EQ(BuildMesh(store, params, CardelDefaults{}, rng, mesh, built), 40);
            const CardelMeshLayout L = CardelMeshLayout::FromParams(cardels, tesselate);
            int mirroredCount = 0;
            for (int64_t j = 0; j < 40; ++j) {
                bool mirrored = false;
                ASSERT_TRUE(cardelMeshMirrored(mesh, L, j, mirrored));
                EXPECT_EQ(mirrored, store.get(int(j))->mirror != 0) << "tesselate " << tesselate << " cardel " << j;
                mirroredCount += mirrored;
            }
            EXPECT_GT(mirroredCount, 0);
            EXPECT_LT(mirroredCount, 40);
        }
    }
}

TEST(CardelMeshMirrored, AMeshWithoutTextureFacesTellsNothing) {
    const CardelMeshLayout L{1, 1};
    Mesh mesh = CornerCardelMesh(L, kTwoCardels);
    bool mirrored = true;
    EXPECT_FALSE(cardelMeshMirrored(mesh, L, 0, mirrored));
    EXPECT_TRUE(mirrored);
}

}  // namespace
