#pragma once
#include "SurfaceCandidate.h"
#include <array>
#include <cstdint>
#include <vector>

// A surface that is a height field lined up with the analysis grid: every
// cell lists exactly the two faces of one quad whose corners lie on the
// grid's lines. Its lists are then kept as the lines' coordinates, the
// heights at their crossings and, per cell, the two faces and the order of
// their corners: a few bytes per face instead of a copy of each, read at
// places computed from the cell alone. A lookup rebuilds a face's corners
// exactly as the mesh gave them and tests them as the lists would.
class SurfaceHeightField {
public:
    SurfaceHeightField(int columns, int rows);

    // Takes listed face `face`, the world triangle t, listed in cell (c, r)
    // alone; faces come from the highest index down. False when the faces
    // turn out not to form such a height field.
    bool add(uint32_t face, int c, int r, const SurfaceTriangle& t);
    // Whether every line and crossing got its coordinate and height.
    bool complete() const;

    // The first of cell (c, r)'s faces that holds (x, y).
    bool firstHolding(int c, int r, float x, float y, bool mirrored, FaceHit& hit) const;
    // Cell (c, r)'s two faces, higher index first.
    std::array<uint32_t, 2> faces(int c, int r) const;
    // Asks memory for what a lookup in cell (c, r) reads.
    void prefetch(int c, int r) const;

private:
    struct Cell {
        uint32_t faces[2];
        uint16_t corners;  // per face, 3 corners of 2 bits: x + 2 y, from (c, r)
    };
    int columns_;
    std::vector<float> x_, y_, z_;  // lines x = x_[c], y = y_[r]; heights z_[r * (columns + 1) + c]
    std::vector<Cell> cells_;
};
