/*
 * Works out which world-fixed cells cover an extent, rounding down so that negative coordinates
 * fall in the right cell.
 */
#include "LayerCells.h"
#include <cmath>

int64_t LayerCells::cellOf(double v) const { return int64_t(std::floor(v / size)); }

LayerCells LayerCells::over(double xMin, double yMin, double xMax, double yMax, double spacing) {
    LayerCells c;
    c.size = spacing / std::sqrt(2.0);
    const double g[4] = {xMin / c.size, yMin / c.size, xMax / c.size, yMax / c.size};
    // Checked before the conversions to int64_t; the negated form refuses NaN as well.
    for (double v : g)
        if (!(std::fabs(v) < kMaxCoordinate)) return {c.size, 0, 0, 0, 0};
    c.i0 = c.cellOf(xMin);
    c.j0 = c.cellOf(yMin);
    // Both end cells count: at size 1, -0.5 to 2.5 covers cells -1 to 2, four columns.
    c.columns = c.cellOf(xMax) - c.i0 + 1;
    c.rows = c.cellOf(yMax) - c.j0 + 1;
    return c;
}
