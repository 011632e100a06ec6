#pragma once
#include "ScatterDensity.h"
#include "shared/host/Point3.h"
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// The rules a scatter lays cardels over a surface by. Distances and heights
// are world units, measured on the ground plane (XY) unless said otherwise.

constexpr float kScatterUnbounded = std::numeric_limits<float>::infinity();

// A closed range [lo, hi]; empty when lo > hi.
struct ScatterRange {
    float lo = 0, hi = 0;
};

// A shape nothing is placed on: a polyline in world XY (a spline the caller
// has turned into one) and a width. Points closer to the line than half the
// width are excluded (a road `width` wide); a closed line of width 0
// excludes its inside instead (a clearing).
struct ScatterExclusion {
    std::vector<Point2> points;
    bool closed = false;
    float width = 0;
};

// One layer of cardels: its own spacing, sizes and where it may stand.
struct ScatterLayer {
    int32_t matID = 1;  // 1-based, as the user sees it
    // The smallest distance between two feet of the layer; a later layer
    // keeps the larger of the two spacings from this layer's feet.
    float spacing = 1;
    ScatterRange width{1, 1}, height{1, 1};                        // drawn evenly in the range, per cardel
    ScatterRange slope{0, 90};                                     // of the face under a foot, degrees from horizontal
    ScatterRange altitude{-kScatterUnbounded, kScatterUnbounded};  // of the foot, world Z
    ScatterDensity density;                                        // none: 1 everywhere
};

constexpr int kMaxScatterLayers = 8;

struct ScatterRules {
    uint32_t seed = 0;
    // Laid in order: each layer keeps away from the feet of those before it
    // (big trees first, bushes in the gaps).
    std::vector<ScatterLayer> layers;
    std::vector<ScatterExclusion> exclusions;
};

// What is wrong with the rules, as a message the user can act on naming the
// layer or exclusion (counted from 1) and the value; empty when they can be
// laid. What depends on the surface (its size, its texture coordinates) is
// checked when the scatter runs.
std::string checkScatterRules(const ScatterRules& rules);
