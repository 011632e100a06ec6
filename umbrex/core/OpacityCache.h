#pragma once
#include "umbrex/core/CellStrip.h"
#include "umbrex/core/Truncate.h"
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// The opacity verdicts of the texture maps of one update, so that a map is
// evaluated at most once per cell however many cards use it. One entry per
// map, found by the map's identity; the first card drawn with a map fixes
// its cell grid (the card's clipped size in pixels) for the rest of the
// update. The update empties the cache at its start and end.
class OpacityCache {
public:
    static constexpr uint8_t kUnknown = 255;
    static constexpr uint8_t kTransparent = 0;
    static constexpr uint8_t kOpaque = 1;

    struct Entry {
        const void* map = nullptr;
        int width = 0, height = 0;
        // width x height verdicts row by row (index = column + row * width),
        // all kUnknown at first; a cell is written once, when it is first
        // evaluated. Empty when they could not be allocated: the map's cards
        // are then drawn without the cache.
        std::vector<uint8_t> cells;
        // The cells as the cards of each narrow width see them, made as cards
        // need them: index 2 * (w - 1), plus 1 for mirrored cards.
        std::vector<CellStrip> strips;

        bool cached() const { return !cells.empty(); }
        // The cell column and row of (u, v): truncate(width * u) and
        // truncate(height * v). Accumulated coordinates may land on the grid's
        // outer edge or a little past either side; they go to the nearest
        // cell of the grid.
        int columnOf(float u) const { return std::clamp(truncateCoordinate(float(width) * u), 0, width - 1); }
        int rowOf(float v) const { return std::clamp(truncateCoordinate(float(height) * v), 0, height - 1); }
        uint8_t read(float u, float v) const { return cells[size_t(columnOf(u)) + size_t(rowOf(v)) * size_t(width)]; }
        // Writes a verdict; the strips work that row out again.
        void write(float u, float v, uint8_t verdict) {
            const int row = rowOf(v);
            cells[size_t(columnOf(u)) + size_t(row) * size_t(width)] = verdict;
            for (CellStrip& s : strips)
                if (!s.rows.empty()) s.rows[size_t(row)].known = false;
        }
    };

    // The entry of a map, or null.
    Entry* find(const void* map);
    // Appends an entry of width x height unknown cells (both at least 1).
    Entry* create(const void* map, int width, int height);
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

private:
    // Entries are held by pointer so that an entry found stays put while
    // others are appended.
    std::vector<std::unique_ptr<Entry>> entries_;
};
