/*
 * Learns the grid lines and heights from the faces handed to add, and later answers lookups from
 * them. The first face to touch a line or crossing sets its value; later ones must agree bit for
 * bit or add fails. Values set before a failure stay, so lookups need every add to succeed and
 * complete to answer true. From then on firstHolding rebuilds a cell's faces from those values for
 * the shared crossing test.
 */
#include "SurfaceHeightField.h"
#include "Prefetch.h"
#include <bit>
#include <cmath>

namespace {

constexpr uint32_t kNoFace = UINT32_MAX;

// Coordinates must match bit for bit: a lookup rebuilds the corners from
// them and must compute exactly what the lists would.
bool same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// Sets a value not yet known, or checks one that is.
bool settle(float& known, float v) {
    if (std::isnan(known)) {
        known = v;
        return true;
    }
    // Zero and minus zero differ here, although they compare equal as floats.
    return same(known, v);
}

}  // namespace

// NAN marks a value no face has settled yet. There is one line more than cells each way: 4 columns
// and 3 rows give 5 x values, 4 y values, 20 heights and 12 cells.
SurfaceHeightField::SurfaceHeightField(int columns, int rows)
    : columns_(columns),
      x_(size_t(columns) + 1, NAN),
      y_(size_t(rows) + 1, NAN),
      z_((size_t(columns) + 1) * (size_t(rows) + 1), NAN),
      cells_(size_t(columns) * size_t(rows), Cell{{kNoFace, kNoFace}, 0}) {}

bool SurfaceHeightField::add(uint32_t face, int c, int r, const SurfaceTriangle& t) {
    const float minX = std::min({t.p0.x, t.p1.x, t.p2.x}), maxX = std::max({t.p0.x, t.p1.x, t.p2.x});
    const float minY = std::min({t.p0.y, t.p1.y, t.p2.y}), maxY = std::max({t.p0.y, t.p1.y, t.p2.y});
    if (!settle(x_[size_t(c)], minX) || !settle(x_[size_t(c) + 1], maxX) || !settle(y_[size_t(r)], minY) ||
        !settle(y_[size_t(r) + 1], maxY))
        return false;
    Cell& cell = cells_[size_t(r) * size_t(columns_) + size_t(c)];
    const int slot = cell.faces[0] == kNoFace ? 0 : 1;
    if (cell.faces[slot] != kNoFace) return false;
    unsigned used = 0, corners = 0;
    const Point3* p[3] = {&t.p0, &t.p1, &t.p2};
    for (unsigned j = 0; j < 3; ++j) {
        // The maximum is tested first, so a face without width gets cx = 1 throughout; its ids can
        // only be 1 or 3, and the repeat is refused below.
        const int cx = same(p[j]->x, maxX) ? 1 : same(p[j]->x, minX) ? 0 : -1;
        const int cy = same(p[j]->y, maxY) ? 1 : same(p[j]->y, minY) ? 0 : -1;
        if (cx < 0 || cy < 0) return false;
        const unsigned id = unsigned(cx + 2 * cy);
        if (used & (1u << id)) return false;
        used |= 1u << id;
        // Two bits per corner, in the face's own order to keep its winding: ids 0, 1, 3 give 0 + 4
        // + 48 = 52, stored for slot 1 as 52 << 6 = 3328.
        corners |= id << (2 * j);
        if (!settle(z_[(size_t(r) + size_t(cy)) * (size_t(columns_) + 1) + size_t(c) + size_t(cx)], p[j]->z))
            return false;
    }
    cell.faces[slot] = face;
    cell.corners = uint16_t(cell.corners | (corners << (6 * slot)));
    return true;
}

bool SurfaceHeightField::complete() const {
    for (const std::vector<float>* v : {&x_, &y_, &z_})
        for (float f : *v)
            if (std::isnan(f)) return false;
    // Slot 1 is filled only after slot 0, so checking it covers both.
    for (const Cell& cell : cells_)
        if (cell.faces[1] == kNoFace) return false;
    return true;
}

bool SurfaceHeightField::firstHolding(int c, int r, float x, float y, bool mirrored, FaceHit& hit) const {
    // The four corners are read before the cell says which of them its faces
    // use, so that the reads of memory overlap instead of following each other.
    const size_t w = size_t(columns_) + 1, below = size_t(r) * w + size_t(c), above = below + w;
    const Point3 quad[4] = {{x_[size_t(c)], y_[size_t(r)], z_[below]},
                            {x_[size_t(c) + 1], y_[size_t(r)], z_[below + 1]},
                            {x_[size_t(c)], y_[size_t(r) + 1], z_[above]},
                            {x_[size_t(c) + 1], y_[size_t(r) + 1], z_[above + 1]}};
    const Cell& cell = cells_[size_t(r) * size_t(columns_) + size_t(c)];
    for (unsigned slot = 0; slot < 2; ++slot) {
        const unsigned code = unsigned(cell.corners) >> (6 * slot);
        const Point3 &p0 = quad[code & 3], &p1 = quad[(code >> 2) & 3], &p2 = quad[(code >> 4) & 3];
        if (!holds(edgesOf(p0, p1, p2), x, y)) continue;
        // The plane is solved only for the face that holds the point; without one, hit stays
        // untouched.
        const SurfaceTriangle t = surfaceTriangle(p0, p1, p2, mirrored);
        hit = {cell.faces[slot], t.normal.x, t.normal.y, t.normal.z, t.d};
        return true;
    }
    return false;
}

std::array<uint32_t, 2> SurfaceHeightField::faces(int c, int r) const {
    const Cell& cell = cells_[size_t(r) * size_t(columns_) + size_t(c)];
    return {cell.faces[0], cell.faces[1]};
}

void SurfaceHeightField::prefetch(int c, int r) const {
    const size_t w = size_t(columns_) + 1;
    prefetchLine(&cells_[size_t(r) * size_t(columns_) + size_t(c)]);
    prefetchLine(&z_[size_t(r) * w + size_t(c)]);
    prefetchLine(&z_[(size_t(r) + 1) * w + size_t(c)]);
}
