#pragma once
#include "shared/host/Matrix3.h"
#include <optional>

// Everything one look pass needs, sampled at one evaluation time.
struct LookInput {
    Matrix3 targetTM;             // world transform of the picked node's object
    bool targetIsCamera = false;  // only a camera's view can cull
    float fov = 0;                // the camera's horizontal field of view, radians
    bool limit = false;           // camlimit: drop cardels outside the camera's region
    int expand = 0;               // camwidth: growth of the region's half-extents, percent
    float farDist = 100000.0f;    // camfar: distance of the region's far end
    float backOffset = 0;         // cambho: the region's apex this far behind the camera

    std::optional<Matrix3> lightTM;  // world transform of the picked light, if any
    bool vshadow = true;
    bool hshadow = true;
    int hsoffset = 5;         // lift of the horizontal shadow quad, percent of the cardel's height
    int hsscale = 80;         // size of the horizontal shadow quad, percent
    bool hideShadows = true;  // hscardels: shadow faces stay hidden in the viewports

    Matrix3 stateTM;  // object to world as the object state carries it; identity when it carries none

    int planes = 1;      // P: upright rectangles per cardel (the object's `cardels` + 1)
    int segments = 1;    // s: segments per side (the object's `tesselate` + 1)
    float pivot = 0.5f;  // pivot fraction (the object's `pvoffset` / 100)
};
