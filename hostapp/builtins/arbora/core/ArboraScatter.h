#pragma once
#include "shared/host/Point3.h"
#include <cstdint>
#include <vector>

// Where the Arbora object puts its trees: `count` of them over a rectangle
// of `width` by `length` centred on the object's pivot, on its ground
// plane (z = 0), each with a seed of its own.
struct ScatterArea {
    int count = 0;
    float width = 0;
    float length = 0;
    int32_t seed = 1;
};

struct ScatteredTree {
    Point3 pos;        // object space
    int32_t seed = 0;  // 0..32767
};

// The same area always gives the same trees, and a larger count keeps the
// first trees where they were (each tree draws its place and seed in turn).
std::vector<ScatteredTree> scatterTrees(const ScatterArea& area);
