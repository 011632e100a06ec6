#pragma once
#include "umbrex/core/ExclusivityBuffer.h"
#include <cstdint>

// The tags an update writes into the long value of every node it takes
// over: the base of its kind plus the object's faces per item. They stay
// after the update; the lookup reads them back.
inline constexpr uint32_t kArboraNodeTag = 0xABABAB00;
inline constexpr uint32_t kCardelsNodeTag = 0xACACAC00;

constexpr uint32_t nodeLongTag(uint32_t base, int64_t facesPerItem) { return base + uint32_t(facesPerItem); }

// Whether a node's long value may carry a tag: a bit in common with either
// base. Any value below 256 is never tested.
constexpr bool mayBeTagged(uint32_t nodeLong) { return (nodeLong & kArboraNodeTag) || (nodeLong & kCardelsNodeTag); }

// The map pixel of a map coordinate as the lookup reads it: truncate(v +
// 0.00001), so that a whole number a rounding step below stays on its pixel.
int lookupPixel(float v);

// The exclusivity test of a shaded point: it lies at map coordinates (x, y)
// on face `face` of the render node `renderNodeId`, whose node carries
// `nodeLong` and whose object has `facesPerItem` faces per cardel or tree.
// True when the pixel was last drawn by a card of that very item: the
// point is then fully lit, whatever the depth map says, so that an item
// never darkens itself through its own cards. False sends the point to the
// standard map: an untagged node, a point outside the map, an object
// without faces per item, or a pixel another item drew.
bool litByOwnCard(const ExclusivityBuffer& buffer, float x, float y, uint32_t nodeLong, int64_t facesPerItem,
                  int64_t face, int64_t renderNodeId);
