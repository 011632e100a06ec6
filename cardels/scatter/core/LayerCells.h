#pragma once
#include <cstdint>

// The cells one layer's feet are laid in: squares of the layer's spacing /
// sqrt(2), fixed in the world (cell (i, j) spans [i size, (i + 1) size) x
// [j size, (j + 1) size)), so that moving the surface's edges moves no cell.
// A cell's diagonal is the spacing: a cell holds one foot at most, and the
// feet closer to one than the spacing lie within two cells of its own.
struct LayerCells {
    double size = 0;
    int64_t i0 = 0, j0 = 0;         // the first cell over the surface
    int64_t columns = 0, rows = 0;  // cells over it

    // Cells farther from the world's origin than this many are refused:
    // their coordinates stay exact in the arithmetic that places feet.
    static constexpr double kMaxCoordinate = 2147483647.0;

    // The cells over [xMin, xMax] x [yMin, yMax] at a spacing; none when the
    // extent reaches beyond kMaxCoordinate cells.
    static LayerCells over(double xMin, double yMin, double xMax, double yMax, double spacing);
    double count() const { return double(columns) * double(rows); }
    // The cell of a coordinate along one axis.
    int64_t cellOf(double v) const;
};

// The phase of a cell: cells of one phase lie at least three cells apart
// each way, so no two of them hold feet that could be closer than the
// spacing, and a phase's cells may be filled at once in any order.
constexpr int kLayerPhases = 9;
inline int phaseOf(int64_t i, int64_t j) { return int(((i % 3) + 3) % 3 + 3 * (((j % 3) + 3) % 3)); }
