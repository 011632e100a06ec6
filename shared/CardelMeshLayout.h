#pragma once
#include <algorithm>
#include <cstdint>

// The fixed per-cardel layout of a Cardels mesh. P upright rectangles (1 or 2)
// and the collapsed vertical shadow card are grids of (S+1)^2 vertices, then
// come the four vertices of the collapsed horizontal shadow quad; faces follow
// the same order, 2*S^2 per grid and 2 for the quad. Every stage after the
// build finds a cardel's vertices and faces with these formulas.
struct CardelMeshLayout {
    int P = 1;  // upright rectangles per cardel: the `cardels` parameter + 1
    int S = 1;  // segments per side: the `tesselate` parameter + 1

    // `tesselate` runs 0..31 and `cardels` is 0 or 1; values beyond them (a
    // damaged scene) build the nearest layout rather than overflow.
    static constexpr int kMaxTesselate = 31;
    static constexpr CardelMeshLayout FromParams(int cardels, int tesselate) {
        return {cardels == 1 ? 2 : 1, std::clamp(tesselate, 0, kMaxTesselate) + 1};
    }

    // The most vertices or faces a mesh holds: its counts are ints.
    static constexpr int64_t kMaxMeshElements = INT32_MAX;
    // Whether a mesh of `cardels` cardels stays within that.
    constexpr bool fits(int64_t cardels) const {
        return cardels >= 0 && cardels <= kMaxMeshElements / verticesPerCardel() &&
               cardels <= kMaxMeshElements / facesPerCardel();
    }

    constexpr int64_t verticesPerGrid() const { return int64_t(S + 1) * (S + 1); }
    constexpr int64_t verticesPerCardel() const { return verticesPerGrid() * (P + 1) + 4; }
    constexpr int64_t facesPerPlane() const { return 2 * int64_t(S) * S; }
    constexpr int64_t facesPerCardel() const { return facesPerPlane() * (P + 1) + 2; }
    constexpr int64_t textureVertices() const { return verticesPerGrid(); }

    // Index within a grid of column j (across the width) and row r (upwards).
    constexpr int64_t gridIndex(int j, int r) const { return int64_t(j) * (S + 1) + r; }
    constexpr int64_t firstVertex(int64_t cardel) const { return cardel * verticesPerCardel(); }
    constexpr int64_t firstFace(int64_t cardel) const { return cardel * facesPerCardel(); }
    // First vertex of grid k (1-based: 1 = first plane, P+1 = vertical shadow card).
    constexpr int64_t gridStart(int64_t cardel, int k) const { return firstVertex(cardel) + (k - 1) * verticesPerGrid(); }
    // First vertex of the horizontal shadow quad.
    constexpr int64_t quadStart(int64_t cardel) const { return gridStart(cardel, P + 2); }
    // Vertex index of the second lower corner of plane 1, relative to the cardel's first vertex.
    constexpr int64_t secondLowerCorner() const { return int64_t(S) * (S + 1); }
};
