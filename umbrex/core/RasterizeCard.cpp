#include "RasterizeCard.h"
#include "ExclusivityTags.h"
#include "Truncate.h"
#include <algorithm>
#include <bit>
#include <memory>
#include <new>

namespace {

// The card's part on the map, inclusive, and its size.
struct Clip {
    int column0, column1, row0, row1;
    int w, h;
};

struct Ramp {
    float depth, depthStep;  // at the first row, and per row
    float v, dv;             // the same for texture v
    uint32_t word;
};

// The cell of a grid of n cells that an accumulated coordinate t falls in:
// truncate(n * t), the outer edge and a little beyond either side going to
// the nearest cell. t strays from 0..1 by no more than a card's width (or
// height) in rounding errors of numbers below 1, so n * t converts to int
// without overflow. The same as OpacityCache::Entry::columnOf and rowOf, without
// their guard against any float.
inline int cellIndex(float t, int n) { return std::clamp(int(float(n) * t), 0, n - 1); }

uint8_t verdict(OpacitySource& source, const void* map, float u, float v) {
    return source.mono(map, u, v, truncateCoordinate(u), truncateCoordinate(v)) >= 0.5f ? OpacityCache::kOpaque
                                                                                        : OpacityCache::kTransparent;
}

template <bool Exclusive>
void drawOpaque(const ShadowBuffers& b, const Clip& c, const Ramp& r) {
    float d = r.depth;
    for (int row = c.row0; row <= c.row1; ++row) {
        const size_t i0 = size_t(row) * size_t(b.size) + size_t(c.column0);
        float* depth = b.depth + i0;
        uint32_t* words = b.exclusivity + (Exclusive ? i0 : 0);
        for (int k = 0; k < c.w; ++k)
            if (d < depth[k]) {
                depth[k] = d;
                if constexpr (Exclusive) words[k] = r.word;
            }
        d += r.depthStep;
    }
}

// Texture u along a row: u0 at the first column and du to each next one,
// added up in single precision. Each row starts again from u0 and adds the
// same du, so a column has the same u in every row.
struct URamp {
    float u0, du;

    URamp(bool mirrored, int w) : u0(0), du(1.0f / float(w)) {
        if (mirrored) {
            du = -1.0f / float(w);
            u0 = 1 + du;
        }
    }
    // u at column k, by the same k additions.
    float at(int k) const {
        float u = u0;
        for (int i = 0; i < k; ++i) u += du;
        return u;
    }
};

// The cell column of each of the card's columns, worked out once for all its
// rows. On the stack for all but very wide cards.
class CellColumns {
public:
    CellColumns(const URamp& ramp, int w, int cellColumns) {
        if (w > kOnStack) {
            heap_.reset(new int[size_t(w)]);
            at = heap_.get();
        }
        float u = ramp.u0;
        for (int k = 0; k < w; ++k) {
            at[k] = cellIndex(u, cellColumns);
            u += ramp.du;
        }
    }

    int* at = onStack_;

private:
    static constexpr int kOnStack = 1024;
    int onStack_[kOnStack];
    std::unique_ptr<int[]> heap_;
};

// The strip of an entry for cards w columns wide (w up to 64) in one
// direction, its cell columns worked out on first use; null when its memory
// is not there (the card is then drawn pixel by pixel).
CellStrip* stripFor(OpacityCache::Entry& entry, const URamp& ramp, int w, bool mirrored) {
    try {
        if (entry.strips.empty()) entry.strips.resize(2 * CellStrip::kMaxWidth);
        CellStrip& s = entry.strips[size_t(2 * (w - 1) + (mirrored ? 1 : 0))];
        if (s.cellColumn.empty()) {
            s.rows.resize(size_t(entry.height));
            s.cellColumn.resize(size_t(w));
            float u = ramp.u0;
            for (int k = 0; k < w; ++k) {
                s.cellColumn[size_t(k)] = cellIndex(u, entry.width);
                u += ramp.du;
            }
        }
        return &s;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void workOutRow(CellStrip::Row& row, const uint8_t* cells, const int* cellColumn, int w) {
    uint64_t opaque = 0, unknown = 0;
    for (int k = 0; k < w; ++k) {
        const uint8_t x = cells[cellColumn[k]];
        opaque |= uint64_t(x == OpacityCache::kOpaque) << k;
        unknown |= uint64_t(x == OpacityCache::kUnknown) << k;
    }
    row.opaque = opaque;
    row.unknown = unknown;
    row.known = true;
}

// Draws the columns of a row whose bits are set in opaque, run by run.
template <bool Exclusive>
inline void drawRuns(float* depth, uint32_t* words, uint64_t opaque, float d, uint32_t word) {
    while (opaque) {
        const int first = std::countr_zero(opaque);
        const int end = first + std::countr_one(opaque >> first);
        for (int k = first; k < end; ++k)
            if (d < depth[k]) {
                depth[k] = d;
                if constexpr (Exclusive) words[k] = word;
            }
        opaque = end < 64 ? opaque & (~uint64_t(0) << end) : 0;
    }
}

// Draws a row from column k on while the cells it needs are known: answers
// the column where it stopped, w at the row's end or else a nearer pixel
// whose cell is unknown. Kept out of line and free of calls, so that the
// depth and the pointers stay in registers.
template <bool Exclusive>
[[gnu::noinline]] int runKnownCells(float* __restrict depth, uint32_t* __restrict words,
                                    const uint8_t* __restrict cells, const int* __restrict cellColumn, int k, int w,
                                    float d, uint32_t word) {
    for (; k < w; ++k) {
        if (!(d < depth[k])) continue;
        const uint8_t x = cells[cellColumn[k]];
        if (x == OpacityCache::kUnknown) break;
        if (x == OpacityCache::kOpaque) {
            depth[k] = d;
            if constexpr (Exclusive) words[k] = word;
        }
    }
    return k;
}

// The verdicts come from the cache; a cell still unknown is evaluated for
// the first nearer pixel that needs it, in column order. A row whose cells
// are all known is drawn from its strip's mask; the order of its pixels
// does not matter then, as none of them changes a cell.
template <bool Exclusive>
void drawCached(const ShadowBuffers& b, const ShadowCard& card, const Clip& c, const Ramp& r,
                OpacityCache::Entry& entry) {
    const int w = c.w;
    const URamp ramp(card.mirrored, w);
    CellStrip* strip = w <= CellStrip::kMaxWidth ? stripFor(entry, ramp, w, card.mirrored) : nullptr;
    const CellColumns wide(ramp, strip ? 0 : w, entry.width);
    const int* cellColumn = strip ? strip->cellColumn.data() : wide.at;
    const size_t size = size_t(b.size);
    const size_t i0 = size_t(c.row0) * size + size_t(c.column0);
    float* depth = b.depth + i0;
    uint32_t* words = Exclusive ? b.exclusivity + i0 : nullptr;
    uint8_t* const cellGrid = entry.cells.data();
    const size_t cellColumns = size_t(entry.width);
    const int cellRows = entry.height;
    const uint32_t word = r.word;
    const float depthStep = r.depthStep, dv = r.dv;
    float d = r.depth, v = r.v;
    for (int row = c.row0; row <= c.row1; ++row, d += depthStep, v += dv) {
        const int cellRow = cellIndex(v, cellRows);
        uint8_t* cells = cellGrid + size_t(cellRow) * cellColumns;
        if (strip) {
            CellStrip::Row& masks = strip->rows[size_t(cellRow)];
            if (!masks.known) workOutRow(masks, cells, cellColumn, w);
            if (!masks.unknown) {
                drawRuns<Exclusive>(depth, words, masks.opaque, d, word);
                depth += size;
                if constexpr (Exclusive) words += size;
                continue;
            }
            masks.known = false;  // cells of this row may be evaluated below
        }
        for (int k = 0; (k = runKnownCells<Exclusive>(depth, words, cells, cellColumn, k, w, d, word)) < w; ++k) {
            const uint8_t x = verdict(*b.opacity, card.opacityMap, ramp.at(k), v);
            cells[cellColumn[k]] = x;
            if (x == OpacityCache::kOpaque) {
                depth[k] = d;
                if constexpr (Exclusive) words[k] = word;
            }
        }
        depth += size;
        if constexpr (Exclusive) words += size;
    }
}

// Every nearer pixel is evaluated.
template <bool Exclusive>
void drawUncached(const ShadowBuffers& b, const ShadowCard& card, const Clip& c, const Ramp& r) {
    const URamp ramp(card.mirrored, c.w);
    float d = r.depth, v = r.v;
    for (int row = c.row0; row <= c.row1; ++row) {
        const size_t i0 = size_t(row) * size_t(b.size) + size_t(c.column0);
        float* depth = b.depth + i0;
        uint32_t* words = b.exclusivity + (Exclusive ? i0 : 0);
        float u = ramp.u0;
        for (int k = 0; k < c.w; ++k, u += ramp.du)
            if (d < depth[k] && verdict(*b.opacity, card.opacityMap, u, v) == OpacityCache::kOpaque) {
                depth[k] = d;
                if constexpr (Exclusive) words[k] = r.word;
            }
        d += r.depthStep;
        v += r.dv;
    }
}

template <bool Exclusive>
void draw(const ShadowBuffers& b, const ShadowCard& card, const Clip& c, const Ramp& r, bool cacheEnabled) {
    if (!card.opacityMap || !b.opacity) return drawOpaque<Exclusive>(b, c, r);
    OpacityCache::Entry* entry = nullptr;
    if (cacheEnabled && b.cache) {
        entry = b.cache->find(card.opacityMap);
        if (!entry) entry = b.cache->create(card.opacityMap, c.w, c.h);
        if (!entry->cached()) entry = nullptr;
    }
    if (entry) return drawCached<Exclusive>(b, card, c, r, *entry);
    drawUncached<Exclusive>(b, card, c, r);
}

}  // namespace

void RasterizeCard(const ShadowBuffers& b, const ShadowCard& card, bool cacheEnabled, bool exclusivityEnabled) {
    const int last = b.size - 1;
    if (b.size <= 0 || !b.depth) return;
    if (card.columnLast < 0 || card.rowLast < 0 || card.columnFirst > last || card.rowFirst > last) return;
    if (card.columnLast < card.columnFirst || card.rowLast < card.rowFirst) return;
    Clip c;
    c.column0 = std::max(card.columnFirst, 0);
    c.row0 = std::max(card.rowFirst, 0);
    c.column1 = std::min(card.columnLast, last);
    c.row1 = std::min(card.rowLast, last);
    c.w = c.column1 - c.column0 + 1;
    c.h = c.row1 - c.row0 + 1;
    Ramp r;
    r.depth = card.depthFirst;
    r.depthStep = (card.depthLast - card.depthFirst) / float(c.h);
    r.dv = -1.0f / float(c.h);
    r.v = 1 + r.dv;
    r.word = exclusivityWord(card.itemTag, card.nodeTag);
    if (exclusivityEnabled && b.exclusivity) draw<true>(b, card, c, r, cacheEnabled);
    else draw<false>(b, card, c, r, cacheEnabled);
}
