/*
 * Turns a cardel or tree into at most two cards on the shadow map. Both builders project world
 * points, hand them to the card helpers for pixel bounds and depths, and append the result, which
 * stamps the owner's tags on it. They differ in where foot, width and height come from: a cardel's
 * are measured from its corners, a tree carries its own.
 */
#include "ItemCards.h"
#include "ExclusivityTags.h"

namespace {

// The card standing between base B (its lower edge's middle) and top T.
ShadowCard verticalCard(const MapPoint& B, const MapPoint& T, int hw, bool mirrored, const void* map) {
    ShadowCard c;
    const int mid = truncateCoordinate(B.mx);
    // The card spans 2 * hw + 1 columns: mid 100 with hw 3 covers 97 to 103.
    c.columnFirst = mid - hw;
    c.columnLast = mid + hw;
    c.rowFirst = truncateCoordinate(T.my);
    c.rowLast = truncateCoordinate(B.my);
    // Negated because the rasteriser keeps the smaller depth; the order follows the rows, T first.
    c.depthFirst = -T.mz;
    c.depthLast = -B.mz;
    c.mirrored = mirrored;
    c.opacityMap = map;
    return c;
}

// The card lying from Z (away from the light) to A (towards it), widened by
// hr pixels on either side.
ShadowCard horizontalCard(const ShadowMapGeometry& g, const Point3& foot, float lift, float reach, const Point3& d,
                          const void* map) {
    const int hr = PixelLength(g, reach);
    const Point3 up(0, 0, lift);
    const MapPoint A = ProjectToMap(g, foot + reach * d + up);
    const MapPoint Z = ProjectToMap(g, foot - reach * d + up);
    ShadowCard c;
    // A sets the left edge and Z the right, each widened before truncation: A.mx 10.5 with hr 3
    // gives column 7.
    c.columnFirst = truncateCoordinate(A.mx - float(hr));
    c.columnLast = truncateCoordinate(Z.mx + float(hr));
    c.rowFirst = truncateCoordinate(Z.my);
    c.rowLast = truncateCoordinate(A.my);
    c.depthFirst = -Z.mz;
    c.depthLast = -A.mz;
    c.opacityMap = map;
    return c;
}

void append(ItemCards& cards, ShadowCard c, const ItemOwner& owner) {
    c.itemTag = itemTag(owner.index);
    c.nodeTag = nodeTag(owner.renderNodeId);
    // There is no bounds check: card holds two, and each builder appends at most twice.
    cards.card[cards.count++] = c;
}

}  // namespace

ItemCards cardelCards(const ShadowMapGeometry& g, const CardelCorners& corners, float pvoffset, bool mirrored,
                      const ItemShadowSettings& settings, const Point3& d, const ItemMaps& maps,
                      const ItemOwner& owner) {
    const Point3 across = corners.c2 - corners.c0;
    const float width = Length(across), height = Length(corners.c1 - corners.c0);
    const Point3 M = (corners.c0 + corners.c2) / 2;
    ItemCards cards;
    if (settings.vertical) {
        // A pvoffset of 50 means no shift; 75 on a width of 4 moves the base 1 unit towards c2.
        const float shift = (pvoffset - 50) / 100 * width;
        const MapPoint B = ProjectToMap(g, M + shift * Normalize(across), shift);
        const MapPoint T = ProjectToMap(g, M + Point3(0, 0, height));
        append(cards, verticalCard(B, T, PixelLength(g, width / 2), mirrored, maps.vertical), owner);
    }
    if (settings.horizontal && maps.horizontal) {
        // With offset 5 and scale 80, a cardel 200 high and 100 wide gets lift 10 and reach 40.
        const float lift = settings.offset * height / 100, reach = width / 2 * settings.scale / 100;
        append(cards, horizontalCard(g, M, lift, reach, d, maps.horizontal), owner);
    }
    return cards;
}

ItemCards treeCards(const ShadowMapGeometry& g, const TreeItem& tree, const ItemShadowSettings& settings,
                    const Point3& d, const ItemMaps& maps, const ItemOwner& owner) {
    const Point3& Q = tree.position;
    ItemCards cards;
    if (settings.vertical) {
        const MapPoint B = ProjectToMap(g, Q), T = ProjectToMap(g, Q + Point3(0, 0, tree.height));
        append(cards, verticalCard(B, T, PixelLength(g, tree.width / 2), tree.mirrored, maps.vertical), owner);
    }
    if (settings.horizontal && maps.horizontal) {
        const float lift = settings.offset * tree.height / 100, reach = tree.width / 2 * settings.scale / 100;
        append(cards, horizontalCard(g, Q, lift, reach, d, maps.horizontal), owner);
    }
    return cards;
}
