/*
 * Checks that a cardel store closes gaps and ignores bad indices, and that shown values can be
 * written back as stored ones. The command tests share five cardels. BuildMesh fills their eff
 * fields from the stored values and the random settings, so tests reading those fields build
 * first.
 */
#include "cardels/object/core/BuildMesh.h"
#include "cardels/object/core/StoreCommands.h"
#include <gtest/gtest.h>

namespace {

TEST(CardelStore, AppendDeleteAndOutOfRange) {
    CardelStore s;
    CardelRandom rng(1);
    for (int i = 0; i < 4; ++i) s.append(makeCardel({float(i), 0, 0}, 20, 30, 1, rng));
    // Seed 1 yields 41, 18467, 6334; each makeCardel call here uses up one number, so the second
    // cardel gets 18467.
    EXPECT_EQ(s.get(0)->seed, 41.0f);
    EXPECT_EQ(s.get(1)->seed, 18467.0f);
    s.remove(1);
    ASSERT_EQ(s.count(), 3);
    EXPECT_EQ(s.get(1)->pos.x, 2.0f);  // the gap closes, order kept
    s.remove(-1);
    s.remove(3);
    EXPECT_EQ(s.count(), 3);
    EXPECT_EQ(s.get(3), nullptr);
    EXPECT_EQ(s.get(-1), nullptr);
}

struct StoreCommands : testing::Test {
    CardelStore store;
    BuildParams params;
    void SetUp() override {
        CardelRandom rng(5);
        for (int i = 0; i < 5; ++i) store.append(makeCardel({float(i), 0, 0}, 20, 30, 2, rng));
        params.random.rotate_apply = params.random.scale_apply = params.random.material_apply = true;
        params.random.scalexmin = 50;
        params.random.scalexmax = 150;
        params.random.tintmax = 50;
    }
    // Run for the eff fields it writes into the store; the mesh and layout are dropped.
    void Build() {
        Mesh m;
        TCardelsLayout l;
        CardelRandom rng;
        BuildMesh(store, params, {}, rng, m, l);
    }
};

TEST_F(StoreCommands, StoreValuesMakesTheShownValuesStoredOnes) {
    Build();
    // A copy, since the command overwrites the stored values that are compared below.
    std::vector<TCardel> shown = store.all();
    storeRandomValues(store);
    // With the random parts off, the second build must reach the same shown values from the stored
    // ones alone.
    params.random.rotate_apply = params.random.scale_apply = params.random.material_apply = false;
    Build();
    for (int i = 0; i < store.count(); ++i) {
        const TCardel &a = shown[i], &b = *store.get(i);
        EXPECT_EQ(b.width, a.effWidth);
        // matID counts from 1, effMatID from 0.
        EXPECT_EQ(b.matID, a.effMatID + 1);
        EXPECT_EQ(b.rotation, a.effAngle);
        EXPECT_EQ(b.effWidth, a.effWidth);
        EXPECT_EQ(b.effHeight, a.effHeight);
        EXPECT_EQ(b.effMatID, a.effMatID);
        EXPECT_EQ(b.effAngle, a.effAngle);
        EXPECT_EQ(b.seed, a.seed);
    }
}

TEST_F(StoreCommands, StoreAutosizeKeepsAngleAndMaterial) {
    Build();
    std::vector<TCardel> shown = store.all();
    storeAutosizeValues(store);
    for (int i = 0; i < store.count(); ++i) {
        EXPECT_EQ(store.get(i)->width, shown[i].effWidth);
        EXPECT_EQ(store.get(i)->rotation, shown[i].rotation);
        EXPECT_EQ(store.get(i)->matID, 2);
    }
}

TEST_F(StoreCommands, ReseedAllDrawsInIndexOrder) {
    CardelRandom rng(1);
    reseedAll(store, rng);
    EXPECT_EQ(store.get(0)->seed, 41.0f);
    EXPECT_EQ(store.get(1)->seed, 18467.0f);
    EXPECT_EQ(store.get(2)->seed, 6334.0f);
}

}  // namespace
