#pragma once
#include "shared/CardelRandom.h"
#include "shared/host/Color.h"
#include <array>
#include <cstdint>
#include <vector>

// A tree's size taken from the autosize material's slot for its material
// index: whether the slot gives one, and the size already scaled.
struct TreeSize {
    bool hasSize = false;
    float width = 0;
    float height = 0;
};

// The Arbora object's settings that vary its trees, read at one time.
struct TreeLookParams {
    float width = 20;    // the trees' width and height before their random scale
    float height = 30;
    int32_t seed = 12345;  // added to every tree's own seed
    int rotmax = 0, rotmin = 0;  // degrees; equal limits turn no tree
    int scalexmax = 100, scalexmin = 100, scalezmax = 100, scalezmin = 100;  // percent
    bool scalelock = false;
    int matmode = 0;  // 0 the fixed ID, 1 a random ID from matfirst to matlast, 2 the custom IDs
    int matid = 1, matlast = 1, matfirst = 1;  // 1-based IDs
    std::array<int, 6> matpid{1, 2, 3, 4, 5, 6};
    std::array<float, 6> matprob{100, 0, 0, 0, 0, 0};
    Color tintcolor1, tintcolor2;
    float tintmin = 0, tintmax = 0;  // percent, taken to the nearest whole percent
    bool mirror = false;
    std::vector<TreeSize> autosize;  // by material index; empty: autosize off
};

// What a tree looks like: its size, the angle of its first plane (stored as
// a cardel's: radians, with a quarter turn added), its material index
// (0-based), mirror flag and tint.
struct TreeLook {
    float width = 0, height = 0;
    float angle = 1.5707964f;
    int32_t matIndex = 0;
    bool mirror = false;
    int32_t tintFactor = 0;  // whole percent
    Color tint;
};

// A whole percent from the tint limits' floats: the nearest, within 0..100.
int32_t tintPercent(float value);

// The looks of one build: the settings prepared once, then one tree after
// the other, each drawn from its own seed alone.
class TreeLooks {
public:
    explicit TreeLooks(const TreeLookParams& params);
    TreeLook draw(int32_t treeSeed) const;

    // Which variations are on: rotation and scale only where the limits
    // differ, tint where either limit is above 0.
    bool rotates() const { return rotate_; }
    bool scales() const { return scale_; }

private:
    TreeLookParams p_;
    bool rotate_ = false, scale_ = false, tint_ = false;
    int rotL_ = 0, rotH_ = 0;  // radians * 1000
    int tintmin_ = 0, tintmax_ = 0;
    MaterialTable materialTable_{};
};
