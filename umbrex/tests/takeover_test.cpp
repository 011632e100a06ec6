// Which nodes an update takes over, its progress steps and material slots.
#include "umbrex/core/ShadowTakeover.h"
#include <gtest/gtest.h>

namespace {

// Without the shadow bit the node's listing does not count: an include list then leaves the node
// unaffected and an exclude list leaves it affected. With the bit, an include list affects listed
// nodes only and an exclude list the others.
TEST(ShadowTakeover, TheLightsExclusionListDecides) {
    struct Case {
        const char* name;
        LightExclusions e;
        bool affects;
    };
    const Case cases[] = {
        {"no list", {false, false, false, false}, true},
        {"include list without the shadow bit, node listed", {true, true, false, true}, false},
        {"include list without the shadow bit, node not listed", {true, true, false, false}, false},
        {"exclude list without the shadow bit, node listed", {true, false, false, true}, true},
        {"include list with the shadow bit, node listed", {true, true, true, true}, true},
        {"include list with the shadow bit, node not listed", {true, true, true, false}, false},
        {"exclude list with the shadow bit, node listed", {true, false, true, true}, false},
        {"exclude list with the shadow bit, node not listed", {true, false, true, false}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(lightAffectsNode(c.e), c.affects) << c.name;
}

// The counts match one report per full step of items / 20 rounded up: 39 items have a step of 2,
// giving 19 reports with one item left over, and 21 items give 10. Below 20 items there is none.
TEST(ShadowTakeover, ProgressAtMostTwentyTimesAnObject) {
    struct Case {
        int64_t items;
        int reports;
    };
    for (const Case& c : {Case{0, 0}, Case{19, 0}, Case{20, 20}, Case{39, 19}, Case{40, 20}, Case{100000, 20},
                          Case{100019, 19}, Case{21, 10}}) {
        const ProgressSteps steps(c.items);
        int n = 0;
        for (int64_t j = 0; j < c.items; ++j) n += steps.reportAfter(j);
        EXPECT_EQ(n, c.reports) << c.items << " items";
    }
}

// Modes 1 and 2 count both ends of the ID range: 9 - 4 + 1 = 6. The result is never below one, so
// 2 - 4 + 1 = -1 becomes 1.
TEST(ShadowTakeover, ArboraSlotCounts) {
    struct Case {
        int mode, fixedId, lastId, firstId, slots;
    };
    const Case cases[] = {
        {0, 3, 9, 1, 3},  // one fixed ID: as many slots as it says
        {1, 3, 9, 4, 6},  // IDs 4 to 9
        {2, 3, 9, 4, 6},  // six custom IDs
        {1, 3, 2, 4, 1},  // a last ID below the first: one slot
        {0, 0, 0, 0, 1},  // no slot: one
        {7, 3, 9, 4, 1},  // an unknown mode: one
    };
    for (const Case& c : cases)
        EXPECT_EQ(arboraSlotCount(c.mode, c.fixedId, c.lastId, c.firstId), c.slots) << "mode " << c.mode;
}

TEST(ShadowTakeover, AnItemsSlotIsItsIndexModuloTheCount) {
    EXPECT_EQ(slotOf(4, 3), 1);
    EXPECT_EQ(slotOf(2, 3), 2);
    // The % operator of C++ would give -1 here; the slot has to wrap round to 2.
    EXPECT_EQ(slotOf(-1, 3), 2);
    EXPECT_EQ(slotOf(65535, 1), 0);
    // A count of 0 must yield slot 0 instead of a division by zero.
    EXPECT_EQ(slotOf(5, 0), 0);
}

}  // namespace
