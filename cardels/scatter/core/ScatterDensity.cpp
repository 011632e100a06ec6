#include "ScatterDensity.h"
#include <algorithm>
#include <cmath>

namespace {

// 0..1; a value that is no number counts as 0.
float unit(float v) { return v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f; }

// Texture coordinates repeat, as a texture does.
float repeated(float t) { return std::isfinite(t) ? t - std::floor(t) : 0.0f; }

}  // namespace

float gridDensity(const float* values, int columns, int rows, float u, float v) {
    // Value (c, r) stands at the centre of its cell of the grid.
    auto axis = [](float t, int n, int& a, int& b, float& f) {
        const float g = std::isfinite(t) ? std::clamp(t * float(n) - 0.5f, 0.0f, float(n - 1)) : 0.0f;
        a = std::min(int(g), n - 1);
        b = std::min(a + 1, n - 1);
        f = g - float(a);
    };
    int c0, c1, r0, r1;
    float fu, fv;
    axis(u, columns, c0, c1, fu);
    axis(v, rows, r0, r1, fv);
    const size_t w = size_t(columns);
    auto at = [&](int c, int r) { return unit(values[size_t(r) * w + size_t(c)]); };
    const float low = at(c0, r0) + (at(c1, r0) - at(c0, r0)) * fu;
    const float high = at(c0, r1) + (at(c1, r1) - at(c0, r1)) * fu;
    return low + (high - low) * fv;
}

float ScatterDensity::at(const DensitySample& s) const {
    if (map) return unit(map(s));
    if (values.empty()) return 1.0f;
    if (space == Space::Uv)
        return s.hasUvw ? gridDensity(values.data(), columns, rows, repeated(s.uvw.x), repeated(s.uvw.y)) : 0.0f;
    return gridDensity(values.data(), columns, rows, s.ground.x, s.ground.y);
}
