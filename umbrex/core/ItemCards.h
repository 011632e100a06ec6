#pragma once
#include "shared/host/Point3.h"
#include "umbrex/core/RasterizeCard.h"
#include "umbrex/core/ShadowCard.h"
#include "umbrex/core/ShadowMapGeometry.h"
#include <cstdint>

// The shadow cards of one cardel or tree: a vertical card standing at the
// item, facing the light, and a horizontal card lying at a little height
// over its foot along the light's horizontal direction.

// An object's shadow settings, shared by all its items.
struct ItemShadowSettings {
    bool vertical = true;
    bool horizontal = true;
    float offset = 5;  // the horizontal card's height, percent of the item's height
    float scale = 80;  // its reach, percent of half the item's width
};

// The opacity maps the update chose for an item (its material slot); null
// for none. A vertical card without a map is drawn opaque, a horizontal
// card without one is not drawn.
struct ItemMaps {
    const void* vertical = nullptr;
    const void* horizontal = nullptr;
};

// Who drew: the item's index within its object and its node's render node
// ID, made into the cards' tags (ExclusivityTags.h).
struct ItemOwner {
    int64_t index = 0;
    int64_t renderNodeId = 0;
};

// The cards of an item in drawing order: the vertical card first.
struct ItemCards {
    ShadowCard card[2];
    int count = 0;

    const ShadowCard* begin() const { return card; }
    const ShadowCard* end() const { return card + count; }
};

// A cardel's three corners in world space, from its render-mesh block
// (CardelMeshCorners.h): lower left, upper left and lower right of its first
// rectangle.
struct CardelCorners {
    Point3 c0, c1, c2;
};

// The cards of a cardel. pvoffset is the object's pivot displacement in
// percent; d the horizontal light direction (horizontalLightDirection).
ItemCards cardelCards(const ShadowMapGeometry& g, const CardelCorners& corners, float pvoffset, bool mirrored,
                      const ItemShadowSettings& settings, const Point3& d, const ItemMaps& maps,
                      const ItemOwner& owner);

// A tree of an Arbora object.
struct TreeItem {
    Point3 position;  // world space, the foot of the trunk
    float width = 0, height = 0;
    bool mirrored = false;
};

ItemCards treeCards(const ShadowMapGeometry& g, const TreeItem& tree, const ItemShadowSettings& settings,
                    const Point3& d, const ItemMaps& maps, const ItemOwner& owner);

// Draws an item's cards in order.
inline void drawItemCards(const ShadowBuffers& buffers, const ItemCards& cards, bool cacheEnabled,
                          bool exclusivityEnabled) {
    for (const ShadowCard& card : cards) RasterizeCard(buffers, card, cacheEnabled, exclusivityEnabled);
}
