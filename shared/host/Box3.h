/*
 * Grows axis-aligned bounds from points or other boxes and carries them through a matrix.
 * Emptiness is stored as inverted limits, so the first point within ±1e30 sets both ends without a
 * special case.
 */
#pragma once
#include "Matrix3.h"
#include <algorithm>

// An axis-aligned box; empty until a point is added.
struct Box3 {
    Point3 pmin{1e30f, 1e30f, 1e30f};
    Point3 pmax{-1e30f, -1e30f, -1e30f};

    Box3() = default;
    Box3(const Point3& a, const Point3& b) : pmin(a), pmax(b) {}

    void Init() { *this = Box3(); }
    bool IsEmpty() const { return pmin.x > pmax.x || pmin.y > pmax.y || pmin.z > pmax.z; }
    Box3& operator+=(const Point3& p) {
        pmin = {std::min(pmin.x, p.x), std::min(pmin.y, p.y), std::min(pmin.z, p.z)};
        pmax = {std::max(pmax.x, p.x), std::max(pmax.y, p.y), std::max(pmax.z, p.z)};
        return *this;
    }
    Box3& operator+=(const Box3& b) {
        // An empty box must be skipped: its inverted corners, added as points, would stretch this
        // box to ±1e30.
        if (!b.IsEmpty()) { *this += b.pmin; *this += b.pmax; }
        return *this;
    }
    Point3 Center() const { return (pmin + pmax) * 0.5f; }
    Point3 Width() const { return pmax - pmin; }
    bool Contains(const Point3& p) const {
        return p.x >= pmin.x && p.x <= pmax.x && p.y >= pmin.y && p.y <= pmax.y && p.z >= pmin.z && p.z <= pmax.z;
    }
    // Bits 0, 1 and 2 of i choose the upper x, y and z: corner 5 is (pmax.x, pmin.y, pmax.z).
    Point3 Corner(int i) const {
        return {(i & 1) ? pmax.x : pmin.x, (i & 2) ? pmax.y : pmin.y, (i & 4) ? pmax.z : pmin.z};
    }
};

// The box holding the eight transformed corners.
inline Box3 operator*(const Box3& b, const Matrix3& m) {
    Box3 r;
    if (b.IsEmpty()) return r;
    for (int i = 0; i < 8; ++i) r += b.Corner(i) * m;
    return r;
}
