/*
 * Draws a few cards at a time on small maps and compares depths, words, opacity evaluations and
 * cache entries with values worked out by hand. A test sets up a fixture, gives its source an
 * opacity function where the default will not do, draws, and reads the buffers back. The order of
 * the cards matters while the cache is on, because an entry made by one card answers for the later
 * ones. The last test works on OpacityCache directly.
 */
#include "RasterFixture.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

const int mapA = 0, mapB = 0;  // two texture maps, known by their addresses

using Picture = std::vector<std::string>;
// One string per row, row 0 first, with '#' where a card was drawn.
const Picture kEmpty(8, "........");

float LeftHalf(float u, float) { return u < 0.5f ? 1.0f : 0.0f; }
// v is largest in the top row and falls downward, so the upper half is where v is at least 0.5.
float TopHalf(float, float v) { return v >= 0.5f ? 1.0f : 0.0f; }

// The picture is squeezed into the visible rectangle, not cut. Columns 4 to 11 leave 4 to 7 on the
// map, u runs 0, 0.25, 0.5, 0.75 over them, and LeftHalf draws columns 4 and 5. Rows -4 to 3 leave
// four rows with v = 0.75, 0.5, 0.25, 0, so TopHalf draws rows 0 and 1.
TEST(RasterizeCard, ClipsAndFitsTheWholePictureIntoTheVisiblePart) {
    struct Case {
        const char* name;
        ShadowCard card;
        float (*mono)(float, float);
        Picture picture;
    };
    const Case cases[] = {
        {"a card without a map fills its clipped rectangle",
         Card(-2, 3, 5, 10),
         nullptr,
         {"........", "........", "........", "........", "........", "####....", "####....", "####...."}},
        {"half outside on the right: the picture's left half in the visible part's left half",
         Card(4, 11, 2, 3, 1, 1, &mapA),
         LeftHalf,
         {"........", "........", "....##..", "....##..", "........", "........", "........", "........"}},
        {"half outside at the top: the picture's top half in the visible part's top half",
         Card(1, 2, -4, 3, 1, 1, &mapA),
         TopHalf,
         {".##.....", ".##.....", "........", "........", "........", "........", "........", "........"}},
        {"unmirrored: u from 0 at the left",
         Card(0, 3, 0, 0, 1, 1, &mapA),
         LeftHalf,
         {"##......", "........", "........", "........", "........", "........", "........", "........"}},
        {"mirrored: u from 0 at the right",
         Card(0, 3, 0, 0, 1, 1, &mapA, true),
         LeftHalf,
         {"..##....", "........", "........", "........", "........", "........", "........", "........"}},
        {"wholly left of the map", Card(-5, -1, 0, 7), nullptr, kEmpty},
        {"wholly below the map", Card(0, 7, 8, 9), nullptr, kEmpty},
        {"rows inverted (a horizontal card seen from below)", Card(0, 7, 5, 4), nullptr, kEmpty},
        {"columns inverted", Card(3, 2, 0, 7), nullptr, kEmpty},
    };
    for (const Case& c : cases)
        for (bool cache : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (cache ? ", cache on" : ", cache off"));
            RasterFixture f;
            // The cases without a function have cards without a map, which need no opacity.
            if (c.mono) f.source.opacity = c.mono;
            f.Draw(c.card, cache);
            EXPECT_EQ(f.Picture(), c.picture);
        }
}

TEST(RasterizeCard, DepthAndVAccumulateRowByRowOverTheVisibleRows) {
    RasterFixture f;
    f.Draw(Card(0, 0, -4, 3, 10, 20));  // four of eight rows visible: the ramp is fitted into them
    // The step is (20 - 10) / 4 = 2.5, so the last visible row gets 17.5 and the end depth 20 is
    // never reached.
    const float ramp[] = {10, 12.5f, 15, 17.5f};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(f.Depth(0, row), ramp[row]) << "row " << row;
        EXPECT_EQ(f.Word(0, row), 0x00010001u);
    }

    // Ten rows: the steps of 0.1 are added up in single precision, so the
    // last row lies at 0.900000095 (nine times the step would give
    // 0.900000036) and its v a little below 0.
    RasterFixture g(16);
    g.Draw(Card(3, 3, 2, 11, 0, 1, &mapA), false);
    EXPECT_EQ(g.Depth(3, 11), 0.900000095f);
    ASSERT_EQ(g.source.calls.size(), 10u);
    EXPECT_EQ(g.source.calls.front().v, 0.9f);
    EXPECT_EQ(g.source.calls.back().v, -7.4505806e-08f);
    // Truncation toward zero turns the slightly negative v into 0; rounding down would give -1.
    EXPECT_EQ(g.source.calls.back().screenY, 0);
}

TEST(RasterizeCard, UAndVRangesOfMirroredAndUnmirroredCards) {
    struct Case {
        bool mirrored;
        float u[4];
    };
    const Case cases[] = {{false, {0, 0.25f, 0.5f, 0.75f}}, {true, {0.75f, 0.5f, 0.25f, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mirrored ? "mirrored" : "unmirrored");
        RasterFixture f;
        f.Draw(Card(2, 5, 3, 4, 1, 1, &mapA, c.mirrored), false);
        ASSERT_EQ(f.source.calls.size(), 8u);
        // Evaluations come row by row, left to right: k % 4 is the column, and the first four
        // calls belong to the upper row. With two rows v is 0.5, then 0.
        for (size_t k = 0; k < 8; ++k) {
            const auto& call = f.source.calls[k];
            EXPECT_EQ(call.map, &mapA);
            EXPECT_EQ(call.u, c.u[k % 4]);
            EXPECT_EQ(call.v, k < 4 ? 0.5f : 0.0f);
            EXPECT_EQ(call.screenX, 0);
            EXPECT_EQ(call.screenY, 0);
        }
    }
}

// The threshold is inclusive. NaN fails the comparison with 0.5 and so counts as transparent, with
// the cache and without it.
TEST(RasterizeCard, HalfIsOpaque) {
    struct Case {
        float value;
        bool opaque;
    };
    const Case cases[] = {
        {0.5f, true}, {0.4999f, false}, {1, true}, {0, false}, {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Case& c : cases)
        for (bool cache : {true, false}) {
            SCOPED_TRACE(testing::Message() << "value " << c.value << (cache ? ", cache on" : ", cache off"));
            RasterFixture f;
            // Capturing by reference is enough, since the fixture dies before c does.
            f.source.opacity = [&](float, float) { return c.value; };
            f.Draw(Card(2, 2, 2, 2, 3, 3, &mapA), cache);
            EXPECT_EQ(f.Depth(2, 2), c.opaque ? 3 : kEmptyDepth);
            EXPECT_EQ(f.Word(2, 2), c.opaque ? 0x00010001u : 0u);
        }
}

TEST(RasterizeCard, OnlyAStrictlyNearerCardTakesAPixel) {
    struct Case {
        float depth;
        bool taken;
    };
    const Case cases[] = {{5, false}, {5.0001f, false}, {4.9999f, true}};
    for (const Case& c : cases)
        for (const void* map : {static_cast<const void*>(nullptr), static_cast<const void*>(&mapA)}) {
            SCOPED_TRACE(testing::Message() << "depth " << c.depth << (map ? " with a map" : " without a map"));
            RasterFixture f;
            // Pixel (2, 2) of an 8-pixel row starts out taken at depth 5 with a word of its own,
            // so a losing card must leave both values as they are.
            f.depth[2 * 8 + 2] = 5;
            f.exclusivity.data()[2 * 8 + 2] = 0x00070007;
            ShadowCard card = Card(2, 2, 2, 2, c.depth, c.depth, map);
            card.itemTag = 3;
            card.nodeTag = 4;
            f.Draw(card);
            EXPECT_EQ(f.Depth(2, 2), c.taken ? c.depth : 5);
            EXPECT_EQ(f.Word(2, 2), c.taken ? 0x00030004u : 0x00070007u);
            // The depth test comes first: a hidden pixel costs no evaluation.
            EXPECT_EQ(f.source.calls.size(), map && c.taken ? 1u : 0u);
        }
}

// The card's u values are 0, 0.25, 0.5 and 0.75. The hidden first pixel is skipped but still
// advances u, so the first evaluation is at 0.25. Its cell stays unknown, which lets a later
// visible pixel evaluate it; storing a guess there would show up in every later card with this
// map.
TEST(RasterizeCard, HiddenPixelsAreNeitherEvaluatedNorCached) {
    RasterFixture f;
    f.depth[0] = 0;  // column 0 of row 0 is nearer than the card
    f.source.opacity = LeftHalf;
    f.Draw(Card(0, 3, 0, 0, 1, 1, &mapA));
    ASSERT_EQ(f.source.calls.size(), 3u);
    EXPECT_EQ(f.source.calls[0].u, 0.25f);
    const OpacityCache::Entry* e = f.cache.find(&mapA);
    ASSERT_NE(e, nullptr);
    const std::vector<uint8_t> cells{OpacityCache::kUnknown, OpacityCache::kOpaque, OpacityCache::kTransparent,
                                     OpacityCache::kTransparent};
    EXPECT_EQ(e->cells, cells);
}

TEST(RasterizeCard, TheFirstCardWithAMapFixesItsCacheGrid) {
    struct Case {
        const char* name;
        // A plain function pointer, so a lambda in the table must capture nothing.
        float (*mono)(float, float);
        int drawnByTheLargeCard;
    };
    // The one-pixel first card samples (0, 0), in the left half: its single
    // cell then answers for the whole picture of every later card.
    const Case cases[] = {{"the corner is opaque", LeftHalf, 64},
                          {"the corner is transparent", [](float u, float v) { return 1 - LeftHalf(u, v); }, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RasterFixture f;
        f.source.opacity = c.mono;
        // Depth 2 lies behind the large card's depth of 1, so this pixel cannot hide the one drawn
        // over it.
        f.Draw(Card(3, 3, 3, 3, 2, 2, &mapA));
        f.Draw(Card(0, 7, 0, 7, 1, 1, &mapA));
        int drawn = 0;
        for (int r = 0; r < 8; ++r)
            for (int col = 0; col < 8; ++col) drawn += f.Depth(col, r) == 1;
        EXPECT_EQ(drawn, c.drawnByTheLargeCard);
        EXPECT_EQ(f.source.calls.size(), 1u);
        ASSERT_EQ(f.cache.size(), 1u);
        const OpacityCache::Entry* e = f.cache.find(&mapA);
        EXPECT_EQ(e->width, 1);
        EXPECT_EQ(e->height, 1);
    }

    // Without the cache every covered pixel is evaluated: the left half.
    RasterFixture f;
    f.source.opacity = LeftHalf;
    f.Draw(Card(3, 3, 3, 3, 2, 2, &mapA), false);
    f.Draw(Card(0, 7, 0, 7, 1, 1, &mapA), false);
    EXPECT_EQ(f.Picture()[0], "####....");
    // One evaluation for the small card and 8 * 8 = 64 for the large one, transparent pixels
    // included.
    EXPECT_EQ(f.source.calls.size(), 65u);
    EXPECT_EQ(f.cache.size(), 0u);
}

TEST(RasterizeCard, EachMapHasItsOwnEntryMadeOnlyByCardsOnTheMap) {
    RasterFixture f;
    f.Draw(Card(-9, -1, 0, 7, 1, 1, &mapA));  // outside: no entry
    EXPECT_EQ(f.cache.size(), 0u);
    f.Draw(Card(0, 1, 0, 2, 1, 1, &mapA));
    f.Draw(Card(0, 3, 4, 7, 1, 1, &mapB));
    // The 4 by 8 pixels of this card fall into the 2 by 3 grid made by the earlier map A card: the
    // entry keeps its size, and a cell is evaluated only while it is still unknown.
    f.Draw(Card(4, 7, 0, 7, 1, 1, &mapA));
    ASSERT_EQ(f.cache.size(), 2u);
    EXPECT_EQ(f.cache.find(&mapA)->width, 2);
    EXPECT_EQ(f.cache.find(&mapA)->height, 3);
    EXPECT_EQ(f.cache.find(&mapB)->width, 4);
    // Six cells of map A and sixteen of map B, each evaluated once.
    EXPECT_EQ(f.source.calls.size(), 6u + 16u);
}

TEST(RasterizeCard, NothingOnAMapOfSizeZeroAndNoWordsWithoutExclusivity) {
    RasterFixture none(0);
    // The card spans the origin, yet a map without pixels must give neither an evaluation nor a
    // cache entry.
    none.Draw(Card(-5, 5, -5, 5, 1, 1, &mapA));
    EXPECT_EQ(none.cache.size(), 0u);
    EXPECT_TRUE(none.source.calls.empty());

    RasterFixture f;
    // Cache on, exclusivity off: the depth is written while the word keeps its initial 0.
    f.Draw(Card(0, 7, 0, 7), true, false);
    EXPECT_EQ(f.Depth(7, 7), 1);
    EXPECT_EQ(f.Word(7, 7), 0u);
    ShadowBuffers b = f.Buffers();
    // A null word buffer must be tolerated even with the exclusivity flag set. The second card is
    // nearer, 0.5 against 1, so the changed depth proves that it was drawn.
    b.exclusivity = nullptr;
    RasterizeCard(b, Card(0, 7, 0, 7, 0.5f, 0.5f), true, true);
    EXPECT_EQ(f.Depth(7, 7), 0.5f);
}

// The coordinate is multiplied by the grid's size, truncated and clamped. On 4 columns and 2 rows,
// 0.25 gives 1 and 0.5, so column 1 and row 0; 1.1 gives 4.4, clamped to column 3; -0.3 gives
// -1.2, clamped to column 0.
TEST(OpacityCache, CellsOnTheGridsOuterEdgeGoToTheLastCell) {
    OpacityCache cache;
    const OpacityCache::Entry* e = cache.create(&mapA, 4, 2);
    struct Case {
        float t;
        int column, row;
    };
    const Case cases[] = {{0, 0, 0}, {0.2499f, 0, 0}, {0.25f, 1, 0},  {0.5f, 2, 1}, {0.9999f, 3, 1},
                          {1, 3, 1}, {1.1f, 3, 1},    {-0.01f, 0, 0}, {-0.3f, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(e->columnOf(c.t), c.column) << c.t;
        EXPECT_EQ(e->rowOf(c.t), c.row) << c.t;
    }
    cache.clear();
    EXPECT_EQ(cache.find(&mapA), nullptr);
}

}  // namespace
