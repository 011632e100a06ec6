#pragma once
#include <cstdint>

// One flat, light-facing rectangle to draw into the shadow map, in map
// pixels. Its edges may lie outside the map; the rasteriser clips them.
struct ShadowCard {
    int columnFirst = 0, columnLast = -1;  // inclusive
    int rowFirst = 0, rowLast = -1;        // inclusive; rowFirst is the upper edge
    float depthFirst = 0;                  // depth at rowFirst
    float depthLast = 0;                   // depth toward rowLast
    // The texture map that cuts the card out, an identity the opacity source
    // understands; null draws the card fully opaque.
    const void* opacityMap = nullptr;
    bool mirrored = false;  // texture u runs from right to left
    uint16_t nodeTag = 0;   // see ExclusivityTags.h
    uint16_t itemTag = 0;
};
