#pragma once
// Surface meshes for the surface analysis tests and benchmark.
#include "shared/host/Mesh.h"
#include <cmath>
#include <cstdint>

// nx by ny quads over [x0, x0 + width] x [y0, y0 + length], each split along
// its diagonal into two faces wound counter-clockwise seen from +Z, at the
// heights h(x, y). Quad (i, j) holds faces 2 (j nx + i) and 2 (j nx + i) + 1.
template <class Height>
Mesh heightField(int nx, int ny, float x0, float y0, float width, float length, Height h) {
    Mesh m;
    m.setNumVerts((nx + 1) * (ny + 1));
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const float x = x0 + width * float(i) / float(nx), y = y0 + length * float(j) / float(ny);
            m.setVert(j * (nx + 1) + i, {x, y, h(x, y)});
        }
    m.setNumFaces(2 * nx * ny);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const DWORD v00 = DWORD(j * (nx + 1) + i), v10 = v00 + 1, v01 = v00 + DWORD(nx + 1), v11 = v01 + 1;
            const int f = 2 * (j * nx + i);
            m.faces[f].setVerts(v00, v10, v11);
            m.faces[f + 1].setVerts(v00, v11, v01);
        }
    return m;
}

inline Mesh flatGrid(int nx, int ny, float x0, float y0, float width, float length, float z) {
    return heightField(nx, ny, x0, y0, width, length, [z](float, float) { return z; });
}

// Rolling hills with some finer ripples: every face slopes a different way.
inline float bumps(float x, float y) {
    return 12.0f * std::sin(x * 0.021f) * std::cos(y * 0.017f) + 3.0f * std::sin(x * 0.13f + y * 0.11f) +
           0.7f * std::cos(x * 0.9f - y * 0.7f);
}

// A small deterministic generator, the same on every platform.
class PointSampler {
public:
    explicit PointSampler(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // Uniform in [lo, hi).
    float uniform(float lo, float hi) {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return lo + (hi - lo) * float(s_ >> 40) * (1.0f / 16777216.0f);
    }

private:
    uint64_t s_;
};
