// The draws the Cardels and the Arbora object share: scenes store only the
// seeds, so every value here is what saved scenes show.
#include "shared/CardelRandom.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The draws are compared with literal values, so a change of the generator's arithmetic shows here
// even when its jump tables change along with it.
TEST(CardelRandom, KnownSequences) {
    const struct {
        uint32_t seed;
        std::vector<int> values;
    } cases[] = {
        {1, {41, 18467, 6334}},
        {123456, {9977, 22818, 10150, 16017}},
    };
    for (const auto& c : cases) {
        CardelRandom r(c.seed);
        for (int v : c.values) EXPECT_EQ(r.next(), v) << "seed " << c.seed;
    }
}

// The offset is truncated before lo is added: for -5..5 and draw 16383, 10 * 16383 / 32767 gives
// 4, hence -1. Over the widest ranges that product needs more than 32 bits.
TEST(CardelRandom, PickCoversTheRangeWithoutOverflow) {
    const struct {
        int64_t lo, hi;
        int r;
        int64_t value;
    } cases[] = {
        {5, 9, 0, 5},
        {5, 9, 32767, 9},
        {-5, 5, 16383, -1},  // truncates towards zero
        {1, 2147483647, 32767, 2147483647},
        {0, 2147483647, 32766, 2147418108},
    };
    for (const auto& c : cases) EXPECT_EQ(CardelRandom::pick(c.lo, c.hi, c.r), c.value) << c.lo << ".." << c.hi;
}

TEST(CardelRandom, AJumpLandsWhereThatManyDrawsDo) {
    for (uint32_t seed : {0u, 1u, 123456u, 4294967295u}) {
        CardelRandom r(seed);
        for (int k = 0; k <= CardelRandomJumps::kMaxJump; ++k) {
            // Seed 0 leaves c[k] alone and seed 1 adds a[k] to it; the largest seed makes the
            // product wrap modulo 2^32.
            EXPECT_EQ(kCardelRandomJumps.a[k] * seed + kCardelRandomJumps.c[k], r.state()) << seed << " " << k;
            r.next();
        }
    }
}

// Weights count relative to their positive sum, and entries lost to rounding down go to the last
// ID, even at weight 0: three shares of 33 leave one entry for ID 6.
TEST(MaterialTable, SharesAndTheirRemainder) {
    const std::array<int, 6> ids{1, 2, 3, 4, 5, 6};
    const struct {
        std::array<float, 6> weights;
        std::array<int, 6> counts;
    } cases[] = {
        {{50, 50, 0, 0, 0, 0}, {50, 50, 0, 0, 0, 0}},
        {{33.3f, 33.3f, 33.3f, 0, 0, 0}, {33, 33, 33, 0, 0, 1}},
        {{0, 0, 0, 0, 0, 0}, {16, 16, 16, 16, 16, 20}},  // nothing: an even split
        {{-10, 20, 0, 0, 0, 0}, {0, 100, 0, 0, 0, 0}},   // a negative share gives no entry
    };
    for (const auto& c : cases) {
        std::array<int, 6> counts{};
        // Entries hold the ID minus one, so IDs 1 to 6 index counts directly; at() throws on
        // anything else.
        for (int32_t m : materialTable(ids, c.weights)) counts.at(size_t(m))++;
        EXPECT_EQ(counts, c.counts) << c.weights[0] << " " << c.weights[1];
    }
}

// The draws land in the first, second and third ID's share. INT32_MIN stays as it is, since
// subtracting one would overflow.
TEST(MaterialTable, AnyStoredIDKeepsItsValue) {
    const MaterialTable t = materialTable({300, INT32_MIN, -4, 1, 1, 1}, {40, 30, 30, 0, 0, 0});
    EXPECT_EQ(drawFromTable(t, 0), 299);
    EXPECT_EQ(drawFromTable(t, 16383), INT32_MIN);  // no ID lies below it
    EXPECT_EQ(drawFromTable(t, CardelRandom::kMax), -5);
}

}  // namespace
