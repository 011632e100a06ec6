#pragma once
// How the surface analysis tests one face against a vertical line, shared
// by its two ways of keeping faces (cell lists and height fields), so that
// both give the very same answers.
#include "SurfaceTriangle.h"
#include <algorithm>
#include <cstdint>
#include <limits>

// What the crossing test reads of a face: its xy corners ordered by rising
// y and the slopes dx/dy of its edges (0 for a level edge), so that a
// lookup divides nothing until it has found its face. Each edge is taken
// from its lower end whichever face it belongs to, so faces sharing an edge
// compute the very same crossings.
struct FaceEdges {
    float loY, midY, hiY;
    float loX, midX, hiX;
    float longSlope, lowSlope, highSlope;  // edges lo-hi, lo-mid, mid-hi
};

inline FaceEdges edgesOf(const Point3& p0, const Point3& p1, const Point3& p2) {
    const Point3* v[3] = {&p0, &p1, &p2};
    std::sort(v, v + 3, [](const Point3* a, const Point3* b) { return a->y < b->y; });
    const Point3 &lo = *v[0], &mid = *v[1], &hi = *v[2];
    auto slope = [](const Point3& a, const Point3& b) { return b.y > a.y ? (b.x - a.x) / (b.y - a.y) : 0.0f; };
    return {lo.y, mid.y, hi.y, lo.x, mid.x, hi.x, slope(lo, hi), slope(lo, mid), slope(mid, hi)};
}

// Where an edge from its lower end (ax, ay) crosses the line through y
// (ay <= y < the upper end's y); never beyond the edge's ends in x, even
// when rounded, so that a face holds no point outside its xy rectangle.
inline float crossing(float ax, float ay, float slope, float bx, float y) {
    return std::clamp(ax + slope * (y - ay), std::min(ax, bx), std::max(ax, bx));
}

// Even-odd crossing test in the xy plane: a face holds the point when an odd
// number of its edges cross the line through y strictly right of x, an edge
// counting when y >= its lower end and y < its upper end. Faces that share
// an edge compute the very same crossing, so a point on the edge belongs to
// exactly one of them, the one on its +x side. Between its lowest and
// highest corner the line crosses the long edge and one of the short ones.
inline bool holds(const FaceEdges& k, float x, float y) {
    if (!(k.loY <= y && y < k.hiY)) return false;
    const bool lower = y < k.midY;
    const float ax = lower ? k.loX : k.midX, ay = lower ? k.loY : k.midY;
    const float bx = lower ? k.midX : k.hiX, slope = lower ? k.lowSlope : k.highSlope;
    return (crossing(k.loX, k.loY, k.longSlope, k.hiX, y) > x) != (crossing(ax, ay, slope, bx, y) > x);
}

// A face found under a point: its index in the mesh and its plane.
struct FaceHit {
    uint32_t face;
    float nx, ny, nz, d;
};

// A listed face as the cell lists keep it.
struct SurfaceCandidate {
    FaceEdges edges;
    FaceHit hit;
};

inline SurfaceCandidate candidateOf(const SurfaceTriangle& t, uint32_t face) {
    return {edgesOf(t.p0, t.p1, t.p2), {face, t.normal.x, t.normal.y, t.normal.z, t.d}};
}

// A candidate that holds no point: it stands in the places of a head block
// that its cell's list leaves over.
constexpr float kNoY = std::numeric_limits<float>::infinity();
constexpr SurfaceCandidate kNoCandidate{{kNoY, kNoY, -kNoY, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0}};
inline bool isCandidate(const SurfaceCandidate& k) { return k.edges.loY <= k.edges.hiY; }
