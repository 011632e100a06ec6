/*
 * Checks how item and node numbers become 16-bit tags, how two tags share one word and how the
 * buffer keeps those words. Tables test the tag functions alone; one test then draws a card to see
 * its word arrive in a pixel.
 */
#include "RasterFixture.h"
#include "umbrex/core/ExclusivityBuffer.h"
#include "umbrex/core/ExclusivityTags.h"
#include <gtest/gtest.h>

namespace {

TEST(ExclusivityTags, NumbersPastTheHalfWordWrapAndNeverSpill) {
    struct Case {
        int64_t number;
        uint16_t tag;
    };
    // For numbers from 0 up the tag is number % 65535 + 1, which keeps 0 free: 65534 gives 65535,
    // 65535 wraps to 1, and 70000 gives 4465 + 1 = 4466.
    const Case cases[] = {
        {0, 1},         {5, 6},      {65533, 65534},
        {65534, 65535}, {65535, 1},  {65536, 2},
        {70000, 4466},  {131070, 1}, {int64_t(1) << 40, uint16_t((int64_t(1) << 40) % 65535 + 1)},
        {-1, 0},  // no render node ID: never matches
    };
    for (const Case& c : cases) {
        EXPECT_EQ(itemTag(c.number), c.tag) << c.number;
        EXPECT_EQ(nodeTag(c.number), c.tag) << c.number;
    }
    EXPECT_EQ(exclusivityWord(0xFFFF, 0xFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(exclusivityWord(6, 3), 0x00060003u);
}

TEST(ExclusivityTags, TheLookupFindsTheItemThatDrewThePixel) {
    struct Case {
        const char* name;
        uint32_t word;
        int64_t renderNodeId, item;
        bool owned;
    };
    // The last row's word holds exactly the tags of item 0 and node -1, so equal halves alone are
    // not enough: a node tag of 0 must be refused.
    const Case cases[] = {
        {"cardel 5 of node 2 on its own pixel", (6u << 16) | 3u, 2, 5, true},
        {"cardel 5 where cardel 4 drew", (5u << 16) | 3u, 2, 5, false},
        {"cardel 5 of another node", (6u << 16) | 4u, 2, 5, false},
        {"an empty pixel", 0, 2, 5, false},
        {"cardel 70000 of node 70000", exclusivityWord(itemTag(70000), nodeTag(70000)), 70000, 70000, true},
        {"cardel 70000 where cardel 65535 drew", exclusivityWord(itemTag(65535), nodeTag(3)), 3, 70000, false},
        {"cardel 4465 shares cardel 70000's tag", exclusivityWord(itemTag(70000), nodeTag(3)), 3, 4465, true},
        {"a node without a render ID never matches", exclusivityWord(1, 0), -1, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ownedBy(c.word, c.renderNodeId, c.item), c.owned) << c.name;
}

TEST(ExclusivityTags, ACardOfALateItemWritesBothHalvesWithinTheirBits) {
    RasterFixture f;
    ShadowCard card = Card(1, 1, 1, 1);
    card.itemTag = itemTag(70000);
    // 131069 % 65535 + 1 is 65535, the largest tag, so the low half is full and a carry would show
    // in the item half.
    card.nodeTag = nodeTag(131069);
    f.Draw(card);
    EXPECT_EQ(f.Word(1, 1), (4466u << 16) | 65535u);
}

TEST(ExclusivityBuffer, ResetGivesZeroedWordsOfTheNewSize) {
    ExclusivityBuffer b;
    ASSERT_TRUE(b.reset(4));
    // Index 15 is 3 * 4 + 3, the last word of the 4 x 4 buffer.
    b.data()[15] = 7;
    EXPECT_EQ(b.at(3, 3), 7u);
    EXPECT_EQ(b.at(4, 0), 0u);
    EXPECT_EQ(b.at(-1, 0), 0u);
    // The 7 written above must not survive the change of size.
    ASSERT_TRUE(b.reset(6));
    EXPECT_EQ(b.size(), 6);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(b.data()[i], 0u);
    ASSERT_TRUE(b.reset(0));
    // ShadowBuffers takes a null pointer to mean no exclusivity words.
    EXPECT_EQ(b.data(), nullptr);
    EXPECT_EQ(b.size(), 0);
}

}  // namespace
