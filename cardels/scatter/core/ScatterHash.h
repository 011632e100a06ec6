#pragma once
#include <cstdint>

// The scatter's random draws: each a hash of the seed, the layer, a cell's
// coordinates and the draw's number within the cell, so that a draw depends
// on nothing else (no stream shared between cells or threads).

inline uint64_t scatterMix(uint64_t z) {
    z ^= z >> 30;
    z *= 0xBF58476D1CE4E5B9ull;
    z ^= z >> 27;
    z *= 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The keys a cell's draws follow from: the layer's, a row's from it, and a
// cell's from its row's.
inline uint64_t scatterLayerKey(uint32_t seed, int layer) {
    return scatterMix(uint64_t(seed) * 0x9E3779B97F4A7C15ull + uint64_t(layer) + 1);
}
inline uint64_t scatterRowKey(uint64_t layerKey, int64_t j) {
    return scatterMix(layerKey ^ uint64_t(j) * 0xD1B54A32D192ED03ull);
}
inline uint64_t scatterCellKey(uint64_t rowKey, int64_t i) {
    return scatterMix(rowKey ^ uint64_t(i) * 0xAEF17502108EF2D9ull);
}

// Draw number n of a cell.
inline uint64_t scatterDraw(uint64_t cellKey, uint32_t n) {
    return scatterMix(cellKey + (uint64_t(n) + 1) * 0x9E3779B97F4A7C15ull);
}

// The high and low 24 bits of a draw as two fractions in [0, 1).
inline float scatterHighFraction(uint64_t draw) { return float(draw >> 40) * (1.0f / 16777216.0f); }
inline float scatterLowFraction(uint64_t draw) { return float(draw & 0xFFFFFF) * (1.0f / 16777216.0f); }
