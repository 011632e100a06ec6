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

// The phases cells are filled in: cell (i, j) is of phase (i mod 3, j mod
// 3). Cells of one phase lie three cells apart at least, so no two of them
// can hold feet closer than the spacing, and a phase's cells may be filled
// at once in any order. A row of cells depends only on the rows within two
// of it, so the rows of one row phase (j mod 3) may run at once too, each
// filling its three column phases in turn: the same as the nine phases one
// after the other, with a row's neighbours read while they are at hand.
constexpr int kRowPhases = 3;
