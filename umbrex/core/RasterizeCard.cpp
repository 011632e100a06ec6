#include "RasterizeCard.h"
#include "ExclusivityTags.h"
#include "ShadowMapGeometry.h"
#include <algorithm>
#include <vector>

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

uint8_t Verdict(OpacitySource& source, const void* map, float u, float v) {
    return source.Mono(map, u, v, Truncate(u), Truncate(v)) >= 0.5f ? OpacityCache::kOpaque
                                                                    : OpacityCache::kTransparent;
}

template <bool Exclusive>
void DrawOpaque(const ShadowBuffers& b, const Clip& c, Ramp r) {
    for (int row = c.row0; row <= c.row1; ++row) {
        const size_t i0 = size_t(row) * size_t(b.size) + size_t(c.column0);
        float* depth = b.depth + i0;
        for (int k = 0; k < c.w; ++k)
            if (r.depth < depth[k]) {
                depth[k] = r.depth;
                if constexpr (Exclusive) b.exclusivity[i0 + k] = r.word;
            }
        r.depth += r.depthStep;
    }
}

// u at each column of the card: the same in every row, since each row starts
// again from u0 and adds the same du.
void ColumnUs(const ShadowCard& card, int w, std::vector<float>& us) {
    float du = 1.0f / float(w), u = 0;
    if (card.mirrored) {
        du = -1.0f / float(w);
        u = 1 + du;
    }
    us.resize(size_t(w));
    for (int k = 0; k < w; ++k) {
        us[size_t(k)] = u;
        u += du;
    }
}

template <bool Exclusive>
void DrawCached(const ShadowBuffers& b, const ShadowCard& card, const Clip& c, Ramp r, OpacityCache::Entry& entry,
                const std::vector<float>& us, std::vector<int>& cellColumns) {
    cellColumns.resize(size_t(c.w));
    for (int k = 0; k < c.w; ++k) cellColumns[size_t(k)] = entry.Column(us[size_t(k)]);
    for (int row = c.row0; row <= c.row1; ++row) {
        const size_t i0 = size_t(row) * size_t(b.size) + size_t(c.column0);
        float* depth = b.depth + i0;
        uint8_t* cells = entry.cells.data() + size_t(entry.Row(r.v)) * size_t(entry.width);
        for (int k = 0; k < c.w; ++k) {
            if (!(r.depth < depth[k])) continue;
            uint8_t& cell = cells[cellColumns[size_t(k)]];
            if (cell == OpacityCache::kUnknown) cell = Verdict(*b.opacity, card.opacityMap, us[size_t(k)], r.v);
            if (cell == OpacityCache::kOpaque) {
                depth[k] = r.depth;
                if constexpr (Exclusive) b.exclusivity[i0 + k] = r.word;
            }
        }
        r.depth += r.depthStep;
        r.v += r.dv;
    }
}

template <bool Exclusive>
void DrawUncached(const ShadowBuffers& b, const ShadowCard& card, const Clip& c, Ramp r, const std::vector<float>& us) {
    for (int row = c.row0; row <= c.row1; ++row) {
        const size_t i0 = size_t(row) * size_t(b.size) + size_t(c.column0);
        float* depth = b.depth + i0;
        for (int k = 0; k < c.w; ++k) {
            if (!(r.depth < depth[k])) continue;
            if (Verdict(*b.opacity, card.opacityMap, us[size_t(k)], r.v) == OpacityCache::kOpaque) {
                depth[k] = r.depth;
                if constexpr (Exclusive) b.exclusivity[i0 + k] = r.word;
            }
        }
        r.depth += r.depthStep;
        r.v += r.dv;
    }
}

template <bool Exclusive>
void Draw(const ShadowBuffers& b, const ShadowCard& card, const Clip& c, const Ramp& r, bool cacheEnabled) {
    if (!card.opacityMap || !b.opacity) return DrawOpaque<Exclusive>(b, c, r);
    OpacityCache::Entry* entry = nullptr;
    if (cacheEnabled && b.cache) {
        entry = b.cache->Find(card.opacityMap);
        if (!entry) entry = b.cache->Create(card.opacityMap, c.w, c.h);
    }
    // Scratch kept between cards: a forest draws a great many small ones.
    thread_local std::vector<float> us;
    thread_local std::vector<int> cellColumns;
    ColumnUs(card, c.w, us);
    if (entry && entry->Cached()) return DrawCached<Exclusive>(b, card, c, r, *entry, us, cellColumns);
    DrawUncached<Exclusive>(b, card, c, r, us);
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
    r.word = ExclusivityWord(card.itemTag, card.nodeTag);
    if (exclusivityEnabled && b.exclusivity) Draw<true>(b, card, c, r, cacheEnabled);
    else Draw<false>(b, card, c, r, cacheEnabled);
}
