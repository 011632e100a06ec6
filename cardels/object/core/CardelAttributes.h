#pragma once
#include "shared/CardelRandom.h"
#include "shared/TCardel.h"
#include "shared/host/Color.h"
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// The values of the transform block ("transformParams") that the random
// attributes read, sampled at the build time.
struct RandomParams {
    bool rotate_apply = false;
    int rotmax = 359;
    int rotmin = 0;
    bool scale_apply = false;
    int scalexmax = 100;
    int scalexmin = 100;
    int scalezmax = 100;
    int scalezmin = 100;
    bool scalelock = false;
    bool material_apply = false;
    int matn1 = 1;
    int matn2 = 2;
    int seed = 123456;
    int mattype = 0;  // 0 = random range, 1 = custom IDs
    std::array<int, 6> matpid{1, 2, 3, 4, 5, 6};
    std::array<float, 6> matprob{100.0f, 0, 0, 0, 0, 0};
    Color tintcolor1;
    Color tintcolor2;
    int tintmin = 0;
    int tintmax = 0;
    bool mirror = false;
};

// One sub-material slot of the autosize material: whether it is a Cardels
// Material and, if so, its width and height at the build time (unscaled).
struct AutoSizeSlot {
    bool hasSize = false;
    float width = 0;
    float height = 0;
};

// The general block's autosize values. `slots` is empty when no material is
// assigned or the material gives no sizes; a Cardels Material assigned
// directly gives one slot.
struct AutoSizeParams {
    bool autosize = false;
    float autoscale = 100.0f;
    std::vector<AutoSizeSlot> slots;
};

// Where a draw lands in a cardel's sequence: the generator state after k
// steps from the seed s is a*s + c. The options on for a build fix every
// draw's place, so a cardel's draws need not wait for one another.
struct DrawStep {
    uint32_t a = 1, c = 0;
    static DrawStep at(int k) { return {kCardelRandomJumps.a[k], kCardelRandomJumps.c[k]}; }
    int value(uint32_t seed) const { return CardelRandom::valueOf(a * seed + c); }
};

// lo + r*d/32767 for a range of d >= 0: the same value as CardelRandom::pick(lo, lo + d, r).
inline int64_t pickRange(int64_t lo, int64_t d, int r) {
    return lo + int64_t(uint64_t(r) * uint64_t(d) / uint64_t(CardelRandom::kMax));
}

// Per-build working data: the inputs normalised once before the first cardel.
struct PreparedAttributes {
    RandomParams p;
    bool tint = false;
    int rotL = 0, rotH = 0;  // random rotation range, radians * 1000
    // The places of the draws in each cardel's sequence, in the fixed order.
    DrawStep rotDraw, scaleXDraw, scaleZDraw, mirrorDraw, materialDraw, tintDraw, tintColorDraw, lastDraw;
    MaterialTable materialTable{};  // 0-based material indices
    bool autosize = false;
    std::vector<AutoSizeSlot> autosizeList;  // scaled by autoscale
};

PreparedAttributes prepareAttributes(const RandomParams& params, const AutoSizeParams& autosize);

// Reseeds the generator from the cardel and writes the cardel's derived
// fields (everything but the corners), drawing in the fixed order. Inline:
// the mesh builder calls it for every cardel.
[[gnu::always_inline]] inline void EvaluateCardel(const PreparedAttributes& prep, TCardel& c, CardelRandom& rng) {
    // Inputs are read once and results written once: the stores into the
    // record could otherwise alias the prepared values and force reloads.
    const RandomParams& p = prep.p;
    const float rotation = c.rotation;
    const int32_t matID = c.matID;
    const uint32_t s0 = uint32_t(truncateToInt(c.seed)) + uint32_t(p.seed);

    float angle = rotation;
    if (p.rotate_apply) {
        int r = prep.rotDraw.value(s0);
        angle = rotation + float(pickRange(prep.rotL, int64_t(prep.rotH) - prep.rotL, r)) / 1000.0f;
    }

    int64_t sx = 100, sz = 100;
    if (p.scale_apply) {
        sx = pickRange(p.scalexmin, int64_t(p.scalexmax) - p.scalexmin, prep.scaleXDraw.value(s0));
        sz = p.scalelock ? sx : pickRange(p.scalezmin, int64_t(p.scalezmax) - p.scalezmin, prep.scaleZDraw.value(s0));
    }

    const int32_t mirror = p.mirror ? (prep.mirrorDraw.value(s0) & 1) : 0;

    int32_t mat;
    if (!p.material_apply) {
        mat = zeroBasedMatID(matID);
    } else if (p.mattype == 1) {
        mat = drawFromTable(prep.materialTable, prep.materialDraw.value(s0));
    } else {
        int r = prep.materialDraw.value(s0);
        mat = int32_t(std::min<int64_t>(p.matn2, pickRange(p.matn1, int64_t(p.matn2) + 1 - p.matn1, r)) - 1);
    }

    float tintFactor = 0, tint[3] = {0, 0, 0};
    if (prep.tint) {
        tintFactor = float(pickRange(p.tintmin, int64_t(p.tintmax) - p.tintmin, prep.tintDraw.value(s0)));
        float f = float(pickRange(0, 1000, prep.tintColorDraw.value(s0))) / 1000.0f;
        tint[0] = p.tintcolor1.r + (p.tintcolor2.r - p.tintcolor1.r) * f;
        tint[1] = p.tintcolor1.g + (p.tintcolor2.g - p.tintcolor1.g) * f;
        tint[2] = p.tintcolor1.b + (p.tintcolor2.b - p.tintcolor1.b) * f;
    }

    float w = c.width, h = c.height;
    if (prep.autosize && mat >= 0 && size_t(mat) < prep.autosizeList.size()) {
        const AutoSizeSlot& s = prep.autosizeList[size_t(mat)];
        if (s.hasSize) {
            w = s.width;
            h = s.height;
        }
    }
    if (p.scale_apply) {
        w = float(double(sx) / 100.0 * w);
        h = float(double(sz) / 100.0 * h);
    }

    c.effAngle = angle;
    c.effWidth = w;
    c.effHeight = h;
    c.effMatID = mat;
    c.mirror = mirror;
    c.tintFactor = tintFactor;
    c.tintColor[0] = tint[0];
    c.tintColor[1] = tint[1];
    c.tintColor[2] = tint[2];
    rng.seed(prep.lastDraw.a * s0 + prep.lastDraw.c);
}
