// The exclusivity test of the lookup: a shaded point on a cardel or tree
// is lit when its own item's card drew the pixel it projects to.
#include "umbrex/core/ExclusivityLookup.h"
#include "umbrex/core/ExclusivityTags.h"
#include "umbrex/core/Truncate.h"
#include <gtest/gtest.h>

namespace {

constexpr int kSize = 8;
constexpr int64_t kRenderId = 2;  // the shaded node's render node ID

// A buffer where cardel 5 of node 2 drew pixel (3, 4) and cardel 4 pixel
// (4, 4); the corners (0, 0) and (7, 7) and the pixel (7, 0) were drawn by
// cardel 5 as well, for the edge cases.
ExclusivityBuffer Buffer() {
    ExclusivityBuffer b;
    b.reset(kSize);
    auto put = [&](int c, int r, int64_t item) {
        b.data()[r * kSize + c] = exclusivityWord(itemTag(item), nodeTag(kRenderId));
    };
    put(3, 4, 5);
    put(4, 4, 4);
    put(0, 0, 5);
    put(7, 7, 5);
    put(7, 0, 5);
    return b;
}

TEST(ExclusivityLookup, APointIsLitOnlyByItsOwnItemsPixels) {
    const ExclusivityBuffer b = Buffer();
    const uint32_t tag = nodeLongTag(kCardelsNodeTag, 6);  // one plane, tesselate 0: six faces per cardel
    struct Case {
        const char* name;
        float x, y;
        uint32_t nodeLong;
        int64_t facesPerItem, face, renderId;
        bool lit;
    };
    const Case cases[] = {
        {"cardel 5 on its own pixel", 3, 4, tag, 6, 5 * 6 + 1, kRenderId, true},
        {"cardel 5 where cardel 4 drew goes to the standard map", 4, 4, tag, 6, 5 * 6 + 1, kRenderId, false},
        {"cardel 4 on its own pixel", 4, 4, tag, 6, 4 * 6, kRenderId, true},
        {"the same face of another node", 3, 4, tag, 6, 5 * 6 + 1, 3, false},
        {"x a little below 0 is column 0", -0.000005f, 0, tag, 6, 30, kRenderId, true},
        {"x = size - 0.5 is the last column", kSize - 0.5f, 0, tag, 6, 30, kRenderId, true},
        {"x = size lies outside the map", float(kSize), 0, tag, 6, 30, kRenderId, false},
        {"y = size lies outside the map", 7, float(kSize), tag, 6, 30, kRenderId, false},
        {"a long value below 256 is never tested", 3, 4, 6, 6, 30, kRenderId, false},
        {"a long value without a tag bit", 3, 4, 0x10000000, 6, 30, kRenderId, false},
        {"an Arbora tag counts as well", 3, 4, nodeLongTag(kArboraNodeTag, 6), 6, 30, kRenderId, true},
        {"no faces per item is untagged", 3, 4, tag, 0, 30, kRenderId, false},
        {"6146 faces per cardel: face 6146 * 5 + 10 is cardel 5", 3, 4, nodeLongTag(kCardelsNodeTag, 6146), 6146,
         6146 * 5 + 10, kRenderId, true},
        {"6146 faces per cardel: face 6146 * 5 - 1 is cardel 4", 3, 4, nodeLongTag(kCardelsNodeTag, 6146), 6146,
         6146 * 5 - 1, kRenderId, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(litByOwnCard(b, c.x, c.y, c.nodeLong, c.facesPerItem, c.face, c.renderId), c.lit) << c.name;
}

TEST(ExclusivityLookup, NoBufferDecidesNothing) {
    ExclusivityBuffer none;
    EXPECT_FALSE(litByOwnCard(none, 0, 0, nodeLongTag(kCardelsNodeTag, 6), 6, 0, kRenderId));
}

TEST(ExclusivityLookup, MapCoordinatesTruncateTowardZero) {
    EXPECT_EQ(lookupPixel(-0.000005f), 0);
    EXPECT_EQ(lookupPixel(-0.5f), 0);  // toward zero: still column 0, as the projection's truncation
    EXPECT_EQ(lookupPixel(-1.5f), -1);
    EXPECT_EQ(lookupPixel(6.99999f), 7);
    EXPECT_EQ(lookupPixel(1e20f), kTruncateLimit);
}

}  // namespace
