#pragma once
#include "shared/host/Mesh.h"
#include <cstdint>
#include <vector>

// A tree as the Arbora object's mesh shows it, in object space.
struct PlacedTree {
    Point3 pos;   // foot, the middle of the first plane's bottom edge
    float width = 0, height = 0;
    float angle = 1.5707964f;  // stored as a cardel's angle (CardelMeshLayout.h, TCardel.h)
    int32_t matIndex = 0;      // 0-based, on every face of the tree
    bool mirror = false;       // the picture mirrored left to right
};

// The mesh of the trees, tree after tree in the layout of a cardel with one
// segment a side (CardelMeshLayout with S = 1): `planes` upright rectangles
// (1 or 2, crossed) standing on the foot, the vertical shadow card and the
// horizontal shadow quad, both collapsed to nothing and hidden. The face
// classification, the shadow generator and the shaders find a tree's faces
// with the same formulas as a cardel's.
void buildArboraMesh(const std::vector<PlacedTree>& trees, int planes, Mesh& mesh);
