/*
 * Sums octaves of value noise into one height. TerrainBump scales (u, v) to lattice cells,
 * ValueNoise blends the four corner values around the point, and LatticeValue hashes each corner
 * afresh. Nothing is stored between calls, so the result depends on the arguments alone.
 */
#include "TerrainBumps.h"
#include <cmath>

namespace host {
namespace {
constexpr int kOctaves = 4;
constexpr float kBaseCells = 3.0f;

// A lattice value in [-1, 1], the same for the same corner, octave and seed.
float LatticeValue(int32_t ix, int32_t iy, uint32_t octave, int32_t seed) {
    uint32_t h = uint32_t(ix) * 0x8DA6B343u ^ uint32_t(iy) * 0xD8163841u ^ uint32_t(seed) * 0xCB1AB31Fu ^
                 (octave + 1) * 0x165667B1u;
    // Murmur3's finaliser: every input bit reaches every output bit.
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    // Maps the 32-bit hash onto [-1, 1]: 0 gives -1, and 4294967295 / 2147483647.5 - 1 gives 1.
    return float(double(h) / 2147483647.5 - 1.0);
}

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float ValueNoise(float x, float y, uint32_t octave, int32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int32_t ix = int32_t(fx), iy = int32_t(fy);
    const float sx = Fade(x - fx), sy = Fade(y - fy);
    const float a = LatticeValue(ix, iy, octave, seed), b = LatticeValue(ix + 1, iy, octave, seed);
    const float c = LatticeValue(ix, iy + 1, octave, seed), d = LatticeValue(ix + 1, iy + 1, octave, seed);
    const float bottom = a + (b - a) * sx, top = c + (d - c) * sx;
    return bottom + (top - bottom) * sy;
}
}  // namespace

float TerrainBump(float u, float v, int32_t seed) {
    float sum = 0, amplitude = 1, total = 0, cells = kBaseCells;
    for (int o = 0; o < kOctaves; ++o) {
        sum += amplitude * ValueNoise(u * cells, v * cells, uint32_t(o), seed);
        total += amplitude;
        amplitude *= 0.5f;
        cells *= 2;
    }
    // Dividing by the summed amplitudes, 1 + 0.5 + 0.25 + 0.125 = 1.875, keeps the result in [-1,
    // 1].
    return sum / total;
}
}  // namespace host
