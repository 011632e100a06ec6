#include "cardels/object/core/CreationTools.h"
#include "shared/CardelRandom.h"
#include <gtest/gtest.h>

namespace {

// Evenly spaced fractions of a line: every case also checks that the count
// worked out beforehand is the number made.
struct Spacing {
    float length, spacing;
    std::vector<float> expected;  // empty: only the count and the bounds are checked
    size_t count;
};

TEST(EvenlySpacedFractions, Cases) {
    const Spacing cases[] = {
        {100, 10, {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}, 10},  // the end is never used
        {100, 30, {0, 0.3f, 0.6f, 0.9f}, 4},
        {100, 100, {0}, 1},     // one step reaches the end: only the start
        {100, 1000, {0}, 1},    // longer than the line: the start alone
        {0, 10, {0}, 1},        // a line without length still gets its start
        {30, 0.1f, {}, 300},    // a step that float cannot hold exactly
        {1, 1.0f / 3.0f, {}, 3},
    };
    for (const Spacing& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " / " << c.spacing);
        const std::vector<float> u = evenlySpacedFractions(c.length, c.spacing);
        EXPECT_EQ(u.size(), c.count);
        EXPECT_EQ(evenlySpacedCount(c.length, c.spacing), double(u.size()));
        for (size_t i = 0; i < c.expected.size() && i < u.size(); ++i) EXPECT_NEAR(u[i], c.expected[i], 1e-6);
        for (size_t i = 1; i < u.size(); ++i) EXPECT_LT(u[i - 1], u[i]);
        EXPECT_EQ(u.front(), 0.0f);
        EXPECT_LT(u.back(), 1.0f);
    }
}

TEST(EvenlySpacedFractions, TinySpacingIsCountedWithoutMakingThem) {
    // Ten million cardels: the tool refuses this before making a single one.
    EXPECT_GT(evenlySpacedCount(1000.0f, 0.0001f), kMaxToolCardels);
}

TEST(AttachedCardel, PositionFollowsTheTransformSizeTheScaleRatios) {
    CardelRandom rng(7);
    TCardel c = makeCardel({10, 0, 0}, 20, 30, 3, rng);
    c.rotation = 0.25f;
    c.selected = 1;
    c.mirror = 1;
    // The attached node: twice as wide on x, turned a quarter about z, moved by (5, 6, 7).
    const Matrix3 q = ScaleMatrix({2, 1, 1}) * RotateZMatrix(1.5707964f) * TransMatrix({5, 6, 7});
    const TCardel a = attachedCardel(c, q, 2.0f, 0.5f);
    EXPECT_NEAR(a.pos.x, 5.0f, 1e-4);
    EXPECT_NEAR(a.pos.y, 26.0f, 1e-4);
    EXPECT_NEAR(a.pos.z, 7.0f, 1e-4);
    EXPECT_EQ(a.width, 40.0f);
    EXPECT_EQ(a.height, 15.0f);
    // Everything else travels unchanged: angle, seed, material, flags.
    EXPECT_EQ(a.rotation, c.rotation);
    EXPECT_EQ(a.seed, c.seed);
    EXPECT_EQ(a.matID, 3);
    EXPECT_EQ(a.selected, 1);
    EXPECT_EQ(a.mirror, 1);
}

TEST(AppendSelectedCardels, NewSelectedCardelsWithTheDefaultsAndNextSeeds) {
    CardelStore store;
    CardelRandom rng(1);
    appendSelectedCardels(store, {{1, 2, 3}, {4, 5, 6}}, {25, 35, 4}, rng);
    ASSERT_EQ(store.count(), 2);
    const float seeds[] = {41, 18467};
    for (int i = 0; i < 2; ++i) {
        const TCardel& c = *store.get(i);
        EXPECT_EQ(c.selected, 1);
        EXPECT_EQ(c.width, 25.0f);
        EXPECT_EQ(c.height, 35.0f);
        EXPECT_EQ(c.matID, 4);
        EXPECT_EQ(c.rotation, TCardel::kDefaultRotation);
        EXPECT_EQ(c.seed, seeds[i]);
    }
    EXPECT_EQ(store.get(1)->pos.y, 5.0f);
}

TEST(SelectedCardels, CopiesInIndexOrder) {
    CardelStore store;
    CardelRandom rng(1);
    for (int i = 0; i < 4; ++i) store.append(makeCardel({float(i), 0, 0}, 20, 30, 1, rng));
    store.get(3)->selected = store.get(1)->selected = 1;
    const std::vector<TCardel> s = selectedCardels(store);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].pos.x, 1.0f);
    EXPECT_EQ(s[1].pos.x, 3.0f);
}

}  // namespace
