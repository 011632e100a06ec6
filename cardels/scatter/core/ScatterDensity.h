#pragma once
#include "shared/host/Point3.h"
#include <cstdint>
#include <functional>
#include <vector>

// Where a density is asked for: a foot on the surface.
struct DensitySample {
    Point3 foot;    // world
    Point2 ground;  // the foot over the surface's XY extent, 0..1 each way
    Point3 uvw;     // the surface's texture coordinates at the foot, when it has them
    bool hasUvw = false;
    uint32_t face = 0;  // the surface's face under the foot
};

// How dense a layer is laid, a mono value 0..1 per foot: 1 keeps every foot,
// 0.25 one in four, 0 none. Values beyond 0..1 count as the nearer end, a
// value that is no number as 0. Either a grid of values (a map the caller
// has sampled) or a function (any map evaluated at the foot); neither set
// means 1 everywhere.
struct ScatterDensity {
    // Where the grid lies: over the surface's XY extent, or over its
    // texture coordinates (repeating beyond 0..1, as a texture does).
    enum class Space { Ground, Uv };

    Space space = Space::Ground;
    // columns x rows values, row by row from v (or y) = 0 up; read between
    // the values' centres, held at the edges.
    std::vector<float> values;
    int columns = 0, rows = 0;
    // Read instead of the grid when set. Called from the scatter's threads
    // at the same time: a map that cannot be must be sampled into the grid,
    // or the scatter run on one thread.
    std::function<float(const DensitySample&)> map;

    bool isSet() const { return !values.empty() || bool(map); }
    // Whether the grid is read by texture coordinates (a map gets them whenever the surface has them).
    bool gridReadsUvw() const { return !map && !values.empty() && space == Space::Uv; }
    // The value at a sample, 0..1.
    float at(const DensitySample& s) const;
};

// The grid's value at (u, v), bilinear between the values' centres; u and v
// are 0..1 over the grid, beyond it held at the edge. Columns and rows at
// least 1, values columns x rows.
float gridDensity(const float* values, int columns, int rows, float u, float v);
