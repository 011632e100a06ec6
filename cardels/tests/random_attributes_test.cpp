/*
 * Checks how a cardel's derived angle, size, material, mirror and tint follow from its stored
 * values, its seed and the parameters. The single-cardel tests go through Evaluate, which prepares
 * the parameters and works on a copy of the cardel. The draw-order cases compare its result with
 * picks worked out from Draws, the same random sequence taken directly, so a draw added, dropped
 * or moved shows up as a wrong value. The last test goes through BuildMesh instead and compares
 * whole records between builds of one store.
 */
#include "cardels/object/core/BuildMesh.h"
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The generator is new on each call, so no state passes from one evaluation to the next and the
// result rests on the arguments alone.
TCardel Evaluate(const RandomParams& p, TCardel c, const AutoSizeParams& a = {}) {
    CardelRandom rng;
    EvaluateCardel(prepareAttributes(p, a), c, rng);
    return c;
}

TCardel Plain(float seed = 0) {
    TCardel c;
    c.width = 20;
    c.height = 30;
    c.matID = 4;
    c.seed = seed;
    return c;
}

// Material IDs are stored from 1 and derived from 0, so the stored 4 comes out as 3. The three
// seeds show that the seed has no effect while no option draws.
TEST(EvaluateCardel, EverythingOffKeepsTheStoredValues) {
    for (float seed : {0.0f, 17.0f, 30000.0f}) {
        TCardel c = Evaluate({}, Plain(seed));
        EXPECT_EQ(c.effAngle, c.rotation);
        EXPECT_EQ(c.effWidth, 20);
        EXPECT_EQ(c.effHeight, 30);
        EXPECT_EQ(c.effMatID, 3);
        EXPECT_EQ(c.mirror, 0);
        EXPECT_EQ(c.tintFactor, 0);
    }
}

TEST(EvaluateCardel, DefaultRotationRangeWithTheDefaultSeed) {
    RandomParams p;
    p.rotate_apply = true;
    TCardel c = Evaluate(p, Plain(0));
    EXPECT_FLOAT_EQ(c.effAngle, 7.5037966f);
}

// The draws after seeding with the cardel seed 0 + the object seed 123456:
// 9977 (discarded), then d[1], d[2], ... in the fixed order.
std::vector<int> Draws() {
    // Matches Plain(0) only: another cardel seed changes the sum and with it the whole sequence.
    CardelRandom r(123456);
    std::vector<int> d;
    for (int i = 0; i < 8; ++i) d.push_back(r.next());
    return d;
}

TEST(EvaluateCardel, DrawOrderWithOptionsOnAndOff) {
    const std::vector<int> d = Draws();
    auto pick = [](int64_t lo, int64_t hi, int r) { return CardelRandom::pick(lo, hi, r); };
    // `set` switches options on in default parameters, `check` sees the evaluated cardel.
    struct Case {
        const char* name;
        std::function<void(RandomParams&)> set;
        std::function<void(const TCardel&)> check;
    };
    const Case cases[] = {
        {"scale unlocked: x then z",
         [](RandomParams& p) {
             p.scale_apply = true;
             p.scalexmin = 50;
             p.scalexmax = 150;
             p.scalezmin = 80;
             p.scalezmax = 120;
         },
         [&](const TCardel& c) {
             // A pick is a whole percentage of the stored size: 75 would make the width 0.75 * 20
             // = 15.
             EXPECT_FLOAT_EQ(c.effWidth, float(pick(50, 150, d[1])) / 100 * 20);
             EXPECT_FLOAT_EQ(c.effHeight, float(pick(80, 120, d[2])) / 100 * 30);
         }},
        {"scale locked: one draw, height follows the width's percentage",
         [](RandomParams& p) {
             p.scale_apply = true;
             p.scalelock = true;
             // The limits are given the wrong way round; the check picks from 50..150, so they are
             // put in order before the draw.
             p.scalexmin = 150;
             p.scalexmax = 50;
             p.mirror = true;
         },
         [&](const TCardel& c) {
             float sx = float(pick(50, 150, d[1])) / 100;
             EXPECT_FLOAT_EQ(c.effWidth, sx * 20);
             EXPECT_FLOAT_EQ(c.effHeight, sx * 30);
             // Mirror takes the lowest bit of its draw. That it is d[2] here proves the locked
             // scale used up one draw, not two.
             EXPECT_EQ(c.mirror, d[2] & 1);
         }},
        {"rotation then mirror then random material range",
         [](RandomParams& p) {
             p.rotate_apply = true;
             p.rotmin = 10;
             p.rotmax = 20;
             p.mirror = true;
             p.material_apply = true;
             p.matn1 = 5;
             p.matn2 = 2;
         },
         [&](const TCardel& c) {
             // 1745 and 1919 are 100 and 110 degrees in thousandths of a radian, cut to whole
             // numbers: the limits 10 and 20 with 90 added to each.
             EXPECT_FLOAT_EQ(c.effAngle, c.rotation + float(pick(1745, 1919, d[1])) / 1000.0f);
             EXPECT_EQ(c.mirror, d[2] & 1);
             // Limits 5 and 2 are ordered to 2..5 and picked from 2..6; a pick of 6 is brought
             // back to 5, then 1 is taken off for the derived ID.
             EXPECT_EQ(c.effMatID, std::min<int64_t>(5, pick(2, 6, d[3])) - 1);
         }},
        {"material range 3..3",
         [](RandomParams& p) {
             p.material_apply = true;
             p.matn1 = 3;
             p.matn2 = 3;
         },
         [&](const TCardel& c) { EXPECT_EQ(c.effMatID, 2); }},
        {"custom material then tint",
         [](RandomParams& p) {
             p.material_apply = true;
             p.mattype = 1;
             p.matprob = {50, 50, 0, 0, 0, 0};
             p.matpid = {7, 9, 1, 1, 1, 1};
             p.tintmin = 80;
             p.tintmax = 20;
             p.tintcolor1 = {1, 0, 0};
             p.tintcolor2 = {0, 0, 1};
         },
         [&](const TCardel& c) {
             // The draw is turned into a place in the table: 16383 gives 49, still the first ID
             // (7, derived 6), and 16384 gives 50, the second (9, derived 8).
             EXPECT_EQ(c.effMatID, (d[1] * 100) / 32767 < 50 ? 6 : 8);
             EXPECT_EQ(c.tintFactor, float(pick(20, 80, d[2])));
             // One draw blends both colours in thousandths: 250 would give red 0.75 and blue 0.25.
             float f = float(pick(0, 1000, d[3])) / 1000.0f;
             EXPECT_FLOAT_EQ(c.tintColor[0], 1 - f);
             EXPECT_FLOAT_EQ(c.tintColor[2], f);
         }},
        {"tint off draws nothing, material still takes the first draw",
         [](RandomParams& p) {
             p.material_apply = true;
             p.matn1 = 1;
             p.matn2 = 1000;
             // A colour alone does not switch the tint on: the derived colour stays 0 although
             // this one is white.
             p.tintcolor1 = {1, 1, 1};
         },
         [&](const TCardel& c) {
             EXPECT_EQ(c.effMatID, std::min<int64_t>(1000, pick(1, 1001, d[1])) - 1);
             EXPECT_EQ(c.tintFactor, 0);
             EXPECT_EQ(c.tintColor[0], 0);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RandomParams p;
        k.set(p);
        k.check(Evaluate(p, Plain(0)));
    }
}

std::vector<int> TableCounts(const std::array<float, 6>& weights) {
    RandomParams p;
    p.material_apply = true;
    p.mattype = 1;
    p.matprob = weights;
    PreparedAttributes prep = prepareAttributes(p, {});
    std::vector<int> counts(6, 0);
    // Table entries are slots 0 to 5, not material IDs; at() throws on an entry outside them.
    for (int32_t m : prep.materialTable) counts.at(m)++;
    return counts;
}

TEST(PrepareAttributes, CustomMaterialTable) {
    EXPECT_EQ(TableCounts({50, 50, 0, 0, 0, 0}), (std::vector<int>{50, 50, 0, 0, 0, 0}));
    // 33.3 fills 33 entries; three of them make 99, and the one left of the hundred goes to the
    // sixth slot although its weight is 0.
    EXPECT_EQ(TableCounts({33.3f, 33.3f, 33.3f, 0, 0, 0}), (std::vector<int>{33, 33, 33, 0, 0, 1}));
    // No weights at all: an even split, the remainder to the sixth ID.
    EXPECT_EQ(TableCounts({0, 0, 0, 0, 0, 0}), (std::vector<int>{16, 16, 16, 16, 16, 20}));
}

TEST(PrepareAttributes, CustomMaterialIdsBeyondAByteKeepTheirValue) {
    RandomParams p;
    p.material_apply = true;
    p.mattype = 1;
    p.matpid = {300, 2, 3, 4, 5, 6};
    // Only the first slot holds 300, so the draw for seed 0 has to land there.
    EXPECT_EQ(Evaluate(p, Plain()).effMatID, 299);
}

TEST(EvaluateCardel, AutosizeFromADirectMaterialAndFromASubMaterialList) {
    RandomParams p;
    // The number after the flag is a percentage: 50 makes 100 x 200 into 50 x 100. Material ID n
    // looks up entry n - 1, and an ID without a usable entry keeps the stored 20 x 30.
    AutoSizeParams direct{true, 50.0f, {{true, 100, 200}}};
    AutoSizeParams multi{true, 100.0f, {{true, 11, 12}, {false, 0, 0}, {true, 31, 32}}};
    struct Case {
        const AutoSizeParams* a;
        int matID;
        float w, h;
    } cases[] = {
        {&direct, 1, 50, 100}, {&direct, 2, 20, 30}, {&direct, 0, 20, 30}, {&multi, 1, 11, 12},
        {&multi, 2, 20, 30},   {&multi, 3, 31, 32},  {&multi, 4, 20, 30},  {&multi, -5, 20, 30},
    };
    for (const auto& k : cases) {
        TCardel c = Plain();
        c.matID = k.matID;
        c = Evaluate(p, c, *k.a);
        EXPECT_EQ(c.effWidth, k.w) << "matID " << k.matID;
        EXPECT_EQ(c.effHeight, k.h) << "matID " << k.matID;
        EXPECT_EQ(c.width, 20);  // the stored size stays
    }
    // Autosize on without any material slot is off.
    TCardel c = Evaluate(p, Plain(), AutoSizeParams{true, 100, {}});
    EXPECT_EQ(c.effWidth, 20);
}

RandomParams AllOn() {
    RandomParams p;
    p.rotate_apply = p.scale_apply = p.material_apply = p.mirror = true;
    p.scalexmin = 50;
    p.scalexmax = 200;
    p.scalezmin = 70;
    p.scalezmax = 130;
    p.matn1 = 1;
    p.matn2 = 4;
    p.tintmin = 10;
    p.tintmax = 90;
    p.tintcolor2 = {0.5f, 1, 0.5f};
    return p;
}

// The build writes the derived values into the store's own records; the returned copy is a
// snapshot that later edits and builds leave alone.
std::vector<TCardel> BuildAll(CardelStore& store, const RandomParams& p) {
    BuildParams params;
    params.random = p;
    Mesh mesh;
    TCardelsLayout layout;
    CardelRandom rng;
    BuildMesh(store, params, {}, rng, mesh, layout);
    return store.all();
}

bool SameDerived(const TCardel& a, const TCardel& b) { return std::memcmp(&a, &b, sizeof(TCardel)) == 0; }

TEST(EvaluateCardel, DerivedValuesFollowTheCardelNotItsIndex) {
    CardelStore store;
    CardelRandom seeds(99);
    for (int i = 0; i < 6; ++i) store.append(makeCardel({float(i), 0, 0}, 20, 30, 1, seeds));
    const std::vector<TCardel> first = BuildAll(store, AllOn());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), BuildAll(store, AllOn()).begin(), SameDerived));

    // The cardels behind the removed one move down by one index and must keep their values, so the
    // expected list is the first build without its third record.
    store.remove(2);
    std::vector<TCardel> after = BuildAll(store, AllOn());
    std::vector<TCardel> expected = first;
    expected.erase(expected.begin() + 2);
    EXPECT_TRUE(std::equal(after.begin(), after.end(), expected.begin(), SameDerived));

    // A new seed for the first cardel must leave the other five as they were.
    store.get(0)->seed += 1;
    std::vector<TCardel> reseeded = BuildAll(store, AllOn());
    EXPECT_FALSE(SameDerived(reseeded[0], after[0]));
    EXPECT_TRUE(std::equal(reseeded.begin() + 1, reseeded.end(), after.begin() + 1, SameDerived));
}

}  // namespace
