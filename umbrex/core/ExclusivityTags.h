#pragma once
#include <cstdint>

// The exclusivity buffer records, for each map pixel, which item drew it
// last: word = itemTag << 16 | nodeTag, 0 where no card drew. The tags are
// the item's index within its object plus 1 and its node's render node ID
// plus 1.
//
// An object may hold more than 65534 items (the example forest has 100,000
// cardels) and a scene more than 65534 render nodes, which do not fit a
// 16-bit half. Such numbers wrap: tag = (number mod 65535) + 1, always in
// 1..65535, so a tag never spills into the other half and every item keeps
// its exclusivity. Items whose indices differ by a multiple of 65535 share a
// tag; the price is that one of them is not shadowed by the other's card at
// the pixels where that card is the nearest thing the light sees. A negative
// number (no render node ID) gets tag 0, which never matches.
//
// The lookup must form its tags with the same functions (ownedBy below):
// comparing a 16-bit half with a plain index + 1 would never match past
// 65534.
inline constexpr uint32_t kTagWrap = 0xFFFF;

constexpr uint16_t exclusivityTag(int64_t number) { return number < 0 ? 0 : uint16_t(uint64_t(number) % kTagWrap + 1); }
constexpr uint16_t itemTag(int64_t itemIndex) { return exclusivityTag(itemIndex); }
constexpr uint16_t nodeTag(int64_t renderNodeId) { return exclusivityTag(renderNodeId); }

constexpr uint32_t exclusivityWord(uint16_t itemTag, uint16_t nodeTag) { return uint32_t(itemTag) << 16 | nodeTag; }

// True when a buffer word was written by a card of item itemIndex of the
// render node renderNodeId: the shaded point then must not be shadowed by it.
constexpr bool ownedBy(uint32_t word, int64_t renderNodeId, int64_t itemIndex) {
    const uint16_t item = itemTag(itemIndex), node = nodeTag(renderNodeId);
    return item != 0 && node != 0 && word == exclusivityWord(item, node);
}
