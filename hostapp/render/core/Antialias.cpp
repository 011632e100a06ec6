/*
 * Places the samples within a pixel and finds pixels that stand out from their neighbours. Neither
 * function keeps state between calls, so results do not depend on the order in which pixels are
 * visited.
 */
#include "Antialias.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// A well-mixed 32-bit hash (the finaliser of MurmurHash3).
uint32_t mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

// Dropping 8 bits leaves 24, which a float holds exactly; the largest result is 16777215/16777216,
// whereas a full 32-bit value could round up to 1.
float unit(uint32_t h) { return float(h >> 8) * (1.0f / 16777216.0f); }  // 0 <= u < 1
}  // namespace

void stratifiedSamples(int px, int py, int n, bool jitter, std::span<PixelSample> out) {
    const float cell = 1.0f / float(n);
    // The seed starts from the pixel alone and is then chained from cell to cell, so changing the
    // loop order would move the samples.
    uint32_t seed = mix(uint32_t(px) * 0x9E3779B1u ^ mix(uint32_t(py) + 0x7F4A7C15u));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            float dx = 0.5f, dy = 0.5f;
            if (jitter) {
                seed = mix(seed + 0x68E31DA4u);
                dx = unit(seed);
                seed = mix(seed + 0x68E31DA4u);
                dy = unit(seed);
            }
            out[size_t(j * n + i)] = {(float(i) + dx) * cell, (float(j) + dy) * cell};
        }
}

bool differsFromNeighbours(std::span<const Color> picture, int w, int h, int x, int y, float contrast) {
    auto at = [&](int cx, int cy) { return picture[size_t(cy) * size_t(w) + size_t(cx)]; };
    const Color c = at(x, y);
    auto differs = [&](int nx, int ny) {
        // Beyond the picture's edge there is nothing to differ from.
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) return false;
        const Color o = at(nx, ny);
        for (int k = 0; k < 3; ++k)
            if (std::fabs(std::clamp(c[k], 0.0f, 1.0f) - std::clamp(o[k], 0.0f, 1.0f)) > contrast) return true;
        return false;
    };
    return differs(x - 1, y) || differs(x + 1, y) || differs(x, y - 1) || differs(x, y + 1);
}
