#pragma once
#include <cstdint>

// Eight int32 values kept in every Cardels object and refreshed by every
// build. The Look modifier overwrites the four shadow fields when it
// evaluates; the material and the shadow generator read them.
struct TCardelsLayout {
    int32_t facesPerCardel = 0;
    int32_t numCardels = 0;
    int32_t planeCount = 0;
    int32_t facesPerPlane = 0;
    int32_t vshadow = 0;
    int32_t hshadow = 0;
    int32_t hsoffset = 0;
    int32_t hsscale = 0;

    // What a build leaves in the shadow fields.
    static constexpr int32_t kBuiltHsOffset = 5;
    static constexpr int32_t kBuiltHsScale = 80;
};
static_assert(sizeof(TCardelsLayout) == 32);
