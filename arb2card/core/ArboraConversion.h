#pragma once
#include "shared/TCardel.h"
#include "shared/host/Color.h"
#include "shared/host/Point3.h"
#include <array>
#include <cstdint>

// What the converter reads of an Arbora object's main, transform and
// material blocks, at the conversion time.
struct ArboraSettings {
    float width = 0, height = 0;  // main 0, 1
    int planes = 0;               // main 2: 0, 1 or 2
    int seed = 0;                 // main 6
    int autosize = 0;             // main 8
    float autoscale = 100;        // main 9
    int rotmax = 0, rotmin = 0;   // transform 2, 3
    int scalexmax = 100, scalexmin = 100, scalezmax = 100, scalezmin = 100;  // transform 4 to 7
    int scalelock = 0;            // transform 8
    int matmode = 0;              // material 0
    int matid = 1;                // material 1
    int matlast = 1, matfirst = 1;                // material 2, 3
    std::array<int, 6> matpid{1, 2, 3, 4, 5, 6};  // material 5, 7, ... 15
    std::array<float, 6> matprob{};               // material 6, 8, ... 16
    Color tintcolor1, tintcolor2;                 // material 17, 18
    float tintmin = 0, tintmax = 0;               // material 19, 20
    int mirror = 0;                               // material 21
};

// The Cardels object's settings the converter writes, by their parameter
// names, and the size its defaults take.
struct CardelsSettings {
    float defaultWidth = 0, defaultHeight = 0;
    int defaultMatID = 1;
    // genParams
    int cardels = 0;
    float pvoffset = 50.0f;
    int tesselate = 0;
    bool autosize = false;
    float autoscale = 100;
    // transformParams
    bool rotate_apply = false;
    int rotmax = 0, rotmin = 0;
    bool scale_apply = false;
    int scalexmax = 100, scalexmin = 100, scalezmax = 100, scalezmin = 100;
    bool scalelock = false;
    int seed = 0;
    bool material_apply = false;
    int mattype = 0;
    int matn1 = 1, matn2 = 1;
    std::array<int, 6> matpid{1, 2, 3, 4, 5, 6};
    std::array<float, 6> matprob{};
    Color tintcolor1, tintcolor2;
    int tintmin = 0, tintmax = 0;  // whole percent
    bool mirror = false;
    // What every cardel takes.
    float width = 0, height = 0;
    int matID = 1;
};

// The Cardels settings that give the converted cardels the Arbora trees'
// variation: the same random settings, the plane mode (two planes stay two,
// anything else becomes one) and fixed values where the Arbora object has
// none. A material mode other than 0, 1 and 2 is taken as 0 (no random
// material). The tint limits become the nearest whole percent within 0..100.
CardelsSettings convertSettings(const ArboraSettings& a);

// The cardel of one tree: its foot at `pos` (the tree's position in the new
// node's space) and its seed; size and material ID as the settings give.
TCardel cardelFromTree(const Point3& pos, int seed, const CardelsSettings& c);
