/*
 * Rounds a plane point to the grid: spacing 10 takes 14 to 10.
 */
#include "GridSnap.h"
#include <cmath>

namespace host::view {
Point3 snapToGrid(const Point3& p, float spacing) {
    // The negated test also catches NaN.
    if (!(spacing > 0) || !std::isfinite(spacing)) return p;
    return Point3(std::round(p.x / spacing) * spacing, std::round(p.y / spacing) * spacing, 0.0f);
}
}  // namespace host::view
