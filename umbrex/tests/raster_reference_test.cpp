// RasterizeCard against the drawing of one card written out step by step,
// pixel by pixel, with no shortcut: many random cards over two maps, some
// narrow and some wider than a strip, mirrored or not, partly hidden by one
// another, with the cache on and off. Depths, words, cache cells and the
// evaluations (their order and their exact u and v) must all agree.
#include "RasterFixture.h"
#include "umbrex/core/Truncate.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Only the addresses matter: two distinct objects serve as two maps, although both hold 0.
const int mapA = 0, mapB = 0;

// The opacity grid of one map, sized by the first visible card that uses it. A cell holds 255
// while unknown, then 1 for opaque or 0 for transparent.
struct ReferenceEntry {
    const void* map;
    int width, height;
    std::vector<uint8_t> cells;
    // With a width of 4, u = 0.5 gives column 2. The clamp catches u = 1, which would give column
    // 4, and coordinates that rounding has pushed below 0.
    uint8_t& Cell(float u, float v) {
        const int column = std::clamp(truncateCoordinate(float(width) * u), 0, width - 1);
        const int row = std::clamp(truncateCoordinate(float(height) * v), 0, height - 1);
        return cells[size_t(column) + size_t(row) * size_t(width)];
    }
};

struct Reference {
    int size;
    std::vector<float> depth;
    std::vector<uint32_t> words;
    std::vector<ReferenceEntry> cache;
    FunctionSource source;

    // Members are initialised in the order of their declaration, so depth already has its size
    // when words copies it.
    explicit Reference(int size_) : size(size_), depth(size_t(size) * size_t(size), kEmptyDepth), words(depth.size()) {}

    // The card is taken by value because clipping changes it.
    void Draw(ShadowCard card, bool cacheEnabled, bool exclusivityEnabled) {
        const int last = size - 1;
        // Both rejections come before the cache is touched, so a card with no visible pixel leaves
        // no entry. On a map of at least one pixel they also guarantee that w and h are at least 1
        // after clipping, so the divisions below never meet a zero.
        if (card.columnLast < 0 || card.rowLast < 0 || card.columnFirst > last || card.rowFirst > last) return;
        if (card.columnLast < card.columnFirst || card.rowLast < card.rowFirst) return;
        card.columnFirst = std::max(card.columnFirst, 0);
        card.rowFirst = std::max(card.rowFirst, 0);
        card.columnLast = std::min(card.columnLast, last);
        card.rowLast = std::min(card.rowLast, last);
        const int w = card.columnLast - card.columnFirst + 1, h = card.rowLast - card.rowFirst + 1;
        // Dividing by h and not h - 1 leaves the last row one step short of depthLast: 1 to 2 over
        // four rows gives 1, 1.25, 1.5 and 1.75.
        const float depthStep = (card.depthLast - card.depthFirst) / float(h);
        ReferenceEntry* entry = nullptr;
        if (card.opacityMap && cacheEnabled) {
            for (ReferenceEntry& e : cache)
                if (e.map == card.opacityMap) entry = &e;
            if (!entry) {
                // push_back may move the older entries, so the pointer is taken after it and kept
                // for this one card only.
                cache.push_back({card.opacityMap, w, h, std::vector<uint8_t>(size_t(w) * size_t(h), 255)});
                entry = &cache.back();
            }
        }
        // u samples the left edge of each column: four columns give 0, 0.25, 0.5, 0.75. Mirrored,
        // the walk starts at 1 - 0.25 and runs 0.75, 0.5, 0.25, 0.
        float du = 1.0f / float(w), u0 = 0;
        if (card.mirrored) {
            du = -1.0f / float(w);
            u0 = 1 + du;
        }
        const float dv = -1.0f / float(h);
        // v falls from the top row down, for four rows 0.75, 0.5, 0.25, 0. u, v and d are summed
        // step by step, since multiplying would round differently and the comparison with
        // RasterizeCard is exact.
        float v = 1 + dv, d = card.depthFirst;
        for (int row = card.rowFirst; row <= card.rowLast; ++row) {
            float u = u0;
            for (int column = card.columnFirst; column <= card.columnLast; ++column) {
                const size_t i = size_t(row) * size_t(size) + size_t(column);
                bool opaque = true;
                // An equal depth loses. u must still advance here, or the rest of the row would
                // sample the wrong place.
                if (!(d < depth[i])) {
                    u += du;
                    continue;
                }
                if (card.opacityMap) {
                    uint8_t cell = entry ? entry->Cell(u, v) : 255;
                    if (cell == 255) {
                        cell = source.mono(card.opacityMap, u, v, truncateCoordinate(u), truncateCoordinate(v)) >= 0.5f
                                   ? 1
                                   : 0;
                        // Stored at once, so later pixels falling into the same cell, even of this
                        // card, reuse the answer.
                        if (entry) entry->Cell(u, v) = cell;
                    }
                    opaque = cell == 1;
                }
                if (opaque) {
                    depth[i] = d;
                    // The item tag takes the upper 16 bits and the node tag the lower: 3 and 4
                    // give 0x00030004.
                    if (exclusivityEnabled) words[i] = uint32_t(card.itemTag) << 16 | card.nodeTag;
                }
                u += du;
            }
            d += depthStep;
            v += dv;
        }
    }
};

// A small generator whose state wraps modulo 2^64, so a seed gives the same cards on every run and
// platform; the standard distributions do not promise that.
struct Lcg {
    uint64_t s;
    uint32_t Next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(s >> 33);
    }
    // Both ends are included; b must not lie below a.
    int Between(int a, int b) { return a + int(Next() % uint32_t(b - a + 1)); }
    // The shift leaves 23 bits, which a float holds exactly, so the result is at least 0 and stays
    // below 1.
    float Unit() { return float(Next() >> 8) / float(1 << 23); }
};

// A disc on map A and diagonal stripes on map B, with values right at the
// threshold along their edges.
float Pattern(const void* map, float u, float v) {
    if (map == &mapA) return (u - 0.5f) * (u - 0.5f) + (v - 0.55f) * (v - 0.55f) < 0.16f ? 1.0f : 0.0f;
    return std::fmod(std::fabs(u * 3 + v * 2), 1.0f) < 0.5f ? 0.5f : 0.4999f;
}

TEST(RasterizeCard, AgreesWithTheDrawingWrittenOutPixelByPixel) {
    constexpr int kSize = 96;
    for (bool cache : {true, false})
        for (bool exclusivity : {true, false})
            for (uint64_t seed : {1u, 2u, 3u}) {
                SCOPED_TRACE(testing::Message()
                             << "cache " << cache << " exclusivity " << exclusivity << " seed " << seed);
                RasterFixture f(kSize);
                Reference ref(kSize);
                f.source.perMap = ref.source.perMap = Pattern;
                // Seeded afresh for each combination, so the four cache and exclusivity settings
                // see the same 400 cards for a given seed.
                Lcg rng{seed};
                for (int n = 0; n < 400; ++n) {
                    ShadowCard card;
                    const int wide = rng.Between(0, 9) == 0 ? 100 : 30;  // a tenth wider than a strip
                    card.columnFirst = rng.Between(-20, kSize + 5);
                    // An offset of -2 or -1 makes an inverted card, which must draw nothing; 0
                    // makes a single column. The rows work alike.
                    card.columnLast = card.columnFirst + rng.Between(-2, wide);
                    card.rowFirst = rng.Between(-20, kSize + 5);
                    card.rowLast = card.rowFirst + rng.Between(-2, 40);
                    card.depthFirst = 100 * rng.Unit();
                    card.depthLast = rng.Between(0, 3) == 0 ? card.depthFirst : 100 * rng.Unit();
                    const int which = rng.Between(0, 4);
                    card.opacityMap = which == 0 ? nullptr : which < 3 ? static_cast<const void*>(&mapA) : &mapB;
                    card.mirrored = rng.Between(0, 1) == 1;
                    // Starts at 1 so that a written word differs from the initial 0.
                    card.itemTag = uint16_t(n + 1);
                    card.nodeTag = uint16_t(rng.Between(1, 3));
                    f.Draw(card, cache, exclusivity);
                    ref.Draw(card, cache, exclusivity);
                }
                // The sizes must agree before the loop indexes both lists.
                ASSERT_EQ(f.source.calls.size(), ref.source.calls.size());
                for (size_t i = 0; i < ref.source.calls.size(); ++i) {
                    const auto &a = f.source.calls[i], &b = ref.source.calls[i];
                    ASSERT_TRUE(a.map == b.map && a.u == b.u && a.v == b.v && a.screenX == b.screenX &&
                                a.screenY == b.screenY)
                        << "evaluation " << i;
                }
                EXPECT_EQ(f.depth, ref.depth);
                std::vector<uint32_t> words(ref.words.size());
                std::copy_n(f.exclusivity.data(), words.size(), words.begin());
                EXPECT_EQ(words, ref.words);
                ASSERT_EQ(f.cache.size(), ref.cache.size());
                for (const ReferenceEntry& e : ref.cache) {
                    const OpacityCache::Entry* mine = f.cache.find(e.map);
                    ASSERT_NE(mine, nullptr);
                    EXPECT_EQ(mine->width, e.width);
                    EXPECT_EQ(mine->height, e.height);
                    EXPECT_EQ(mine->cells, e.cells);
                }
            }
}

TEST(RasterizeCard, AgreesAcrossTheWidthsAroundAStripsLimit) {
    // Two opaque columns, then a transparent one, and again: the last column
    // of a 64-column card is opaque after a gap.
    const auto stripes = [](const void*, float u, float) { return int(u * 64) % 3 == 2 ? 0.0f : 1.0f; };
    for (int w : {1, 2, 63, 64, 65, 130})
        for (bool mirrored : {false, true}) {
            SCOPED_TRACE(testing::Message() << "width " << w << (mirrored ? " mirrored" : ""));
            RasterFixture f(160);
            Reference ref(160);
            f.source.perMap = ref.source.perMap = stripes;
            ShadowCard first = Card(0, 63, 0, 0, 5, 5, &mapA);  // a 64 x 1 grid
            // The first card has already filled all 64 cells, so this one, at its own width and on
            // other rows, is drawn purely from the cached grid.
            ShadowCard card = Card(3, 2 + w, 2, 5, 1, 2, &mapA, mirrored);
            for (const ShadowCard& c : {first, card}) {
                f.Draw(c);
                ref.Draw(c, true, true);
            }
            EXPECT_EQ(f.depth, ref.depth);
        }
}

}  // namespace
