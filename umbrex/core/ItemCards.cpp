#include "ItemCards.h"
#include "ExclusivityTags.h"

namespace {

// The card standing between base B (its lower edge's middle) and top T.
ShadowCard VerticalCard(const MapPoint& B, const MapPoint& T, int hw, bool mirrored, const void* map) {
    ShadowCard c;
    const int mid = Truncate(B.mx);
    c.columnFirst = mid - hw;
    c.columnLast = mid + hw;
    c.rowFirst = Truncate(T.my);
    c.rowLast = Truncate(B.my);
    c.depthFirst = -T.mz;
    c.depthLast = -B.mz;
    c.mirrored = mirrored;
    c.opacityMap = map;
    return c;
}

// The card lying from Z (away from the light) to A (towards it), widened by
// hr pixels on either side.
ShadowCard HorizontalCard(const ShadowMapGeometry& g, const Point3& foot, float lift, float reach, const Point3& d,
                          const void* map) {
    const int hr = PixelLength(g, reach);
    const Point3 up(0, 0, lift);
    const MapPoint A = ProjectToMap(g, foot + reach * d + up);
    const MapPoint Z = ProjectToMap(g, foot - reach * d + up);
    ShadowCard c;
    c.columnFirst = Truncate(A.mx - float(hr));
    c.columnLast = Truncate(Z.mx + float(hr));
    c.rowFirst = Truncate(Z.my);
    c.rowLast = Truncate(A.my);
    c.depthFirst = -Z.mz;
    c.depthLast = -A.mz;
    c.opacityMap = map;
    return c;
}

void Append(ItemCards& cards, ShadowCard c, const ItemOwner& owner) {
    c.itemTag = ItemTag(owner.index);
    c.nodeTag = NodeTag(owner.renderNodeId);
    cards.card[cards.count++] = c;
}

}  // namespace

ItemCards CardelCards(const ShadowMapGeometry& g, const CardelCorners& corners, float pvoffset, bool mirrored,
                      const ItemShadowSettings& settings, const Point3& d, const ItemMaps& maps,
                      const ItemOwner& owner) {
    const Point3 across = corners.c2 - corners.c0;
    const float width = Length(across), height = Length(corners.c1 - corners.c0);
    const Point3 M = (corners.c0 + corners.c2) / 2;
    ItemCards cards;
    if (settings.vertical) {
        const float shift = (pvoffset - 50) / 100 * width;
        const MapPoint B = ProjectToMap(g, M + shift * Normalize(across), shift);
        const MapPoint T = ProjectToMap(g, M + Point3(0, 0, height));
        Append(cards, VerticalCard(B, T, PixelLength(g, width / 2), mirrored, maps.vertical), owner);
    }
    if (settings.horizontal && maps.horizontal) {
        const float lift = settings.offset * height / 100, reach = width / 2 * settings.scale / 100;
        Append(cards, HorizontalCard(g, M, lift, reach, d, maps.horizontal), owner);
    }
    return cards;
}

ItemCards TreeCards(const ShadowMapGeometry& g, const TreeItem& tree, const ItemShadowSettings& settings,
                    const Point3& d, const ItemMaps& maps, const ItemOwner& owner) {
    const Point3& Q = tree.position;
    ItemCards cards;
    if (settings.vertical) {
        const MapPoint B = ProjectToMap(g, Q), T = ProjectToMap(g, Q + Point3(0, 0, tree.height));
        Append(cards, VerticalCard(B, T, PixelLength(g, tree.width / 2), tree.mirrored, maps.vertical), owner);
    }
    if (settings.horizontal && maps.horizontal) {
        const float lift = settings.offset * tree.height / 100, reach = tree.width / 2 * settings.scale / 100;
        Append(cards, HorizontalCard(g, Q, lift, reach, d, maps.horizontal), owner);
    }
    return cards;
}
