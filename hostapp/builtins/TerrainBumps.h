#pragma once
#include <cstdint>

namespace host {
// The terrain's bumps: a smooth, deterministic height in [-1, 1] at (u, v),
// the fractions 0..1 across the terrain's width and length, for one seed.
// A sum of four octaves of value noise (lattice values from a hash of the
// seed, blended with a quintic fade, so the surface has no creases), the
// first with three lattice cells across the terrain, each next one with
// twice as many at half the height.
float TerrainBump(float u, float v, int32_t seed);
}  // namespace host
