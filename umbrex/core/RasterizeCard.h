#pragma once
#include "umbrex/core/OpacityCache.h"
#include "umbrex/core/OpacitySource.h"
#include "umbrex/core/ShadowCard.h"
#include <cstdint>

// The depth of a pixel that nothing covers.
inline constexpr float kEmptyDepth = 2147483648.0f;

// What the cards of one update are drawn into.
struct ShadowBuffers {
    int size = 0;
    // size x size depths seen from the light, row-major (index = row * size +
    // column, row 0 at the top of the light's view); smaller is nearer.
    float* depth = nullptr;
    // size x size exclusivity words, or null for none.
    uint32_t* exclusivity = nullptr;
    // The update's opacity cache; used when the cache is enabled.
    OpacityCache* cache = nullptr;
    // Evaluates the cards' opacity maps; without one, cards with a map are
    // drawn as if they had none.
    OpacitySource* opacity = nullptr;
};

// Draws one card: clips it to the map and fits its whole texture and depth
// ramp into the visible part; a pixel takes the card's depth (and, with
// exclusivity enabled, the card's word) when the card is strictly nearer and
// the opacity map calls it opaque there. The depth test comes first, so a
// hidden pixel costs no map evaluation. depth, u and v are accumulated by
// repeated single-precision addition from the card's first row and column;
// results depend on that order, bit for bit. A card wholly outside the map,
// or with an empty or inverted range, draws nothing.
void RasterizeCard(const ShadowBuffers& buffers, const ShadowCard& card, bool cacheEnabled, bool exclusivityEnabled);
