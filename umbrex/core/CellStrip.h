#pragma once
#include <cstdint>
#include <vector>

// An opacity cache entry's cells as the cards of one width see them: for a
// card of w columns (w up to 64) running in one direction, the cell column
// under each card column and, per cell row, bit masks of the card columns
// whose cell in that row is opaque and whose cell is still unknown. A
// forest's cards come in a handful of widths, so a strip serves thousands
// of cards, and a row whose cells are all known is drawn as runs of opaque
// columns instead of asking the cache at every pixel.
//
// A row's masks are worked out when a card first needs them. A cell only
// ever goes from unknown to a verdict within an update, so masks without
// unknown bits never go stale; a row with unknown bits is drawn pixel by
// pixel and its masks are worked out afresh the next time.
struct CellStrip {
    static constexpr int kMaxWidth = 64;

    struct Row {
        uint64_t opaque = 0;
        uint64_t unknown = 0;
        bool known = false;  // the masks have been worked out
    };

    std::vector<int> cellColumn;  // empty until the strip is first used
    std::vector<Row> rows;        // one per cell row
};
