/*
 * Checks the hit tests behind clicks and dragged boxes, first on bare screen triangles and
 * segments, then on a small mesh. Points are given directly in pixels with a depth, so no
 * projection takes part. A click or crossing box needs only to touch a shape, while a window box
 * must hold all of it. The mesh test runs one set of points and faces through different flags and
 * selections.
 */
#include "hostapp/views/core/MeshHits.h"
#include "hostapp/views/core/ScreenRegion.h"
#include <gtest/gtest.h>

using namespace host::view;

namespace {
ScreenPoint P(float x, float y, float d = 1) { return {x, y, d, true}; }
}  // namespace

TEST(ScreenRegion, TrianglesAgainstClicksAndBoxes) {
    const ScreenRegion click = pointRegion(50, 50, 4);       // [46, 54]
    const ScreenRegion cross = boxRegion(60, 60, 40, 40, true);  // corners in any order
    // Covers the same square as the crossing box, 40 to 60 both ways, so cases where the two
    // differ come down to the crossing flag alone.
    const ScreenRegion window = boxRegion(40, 40, 60, 60, false);
    // In the last case the slanted side lies on x + y = 125, while the box's nearest corner (60,
    // 60) sums to 120. Comparing bounding boxes alone would report a hit there.
    struct Case {
        const char* what;
        ScreenPoint a, b, c;
        bool click, cross, window;
    } cases[] = {
        {"covers the region", P(0, 0), P(100, 0), P(0, 100), true, true, false},
        {"wholly inside the box", P(45, 45), P(55, 45), P(45, 55), true, true, true},
        {"a corner within the pick size", P(53, 50), P(80, 40), P(80, 60), true, true, false},
        {"a corner beyond it", P(59, 50), P(80, 40), P(80, 60), false, true, false},
        {"edge-on, a line through it", P(0, 50), P(100, 50), P(50, 50), true, true, false},
        {"edge-on, passing by", P(0, 56), P(100, 56), P(50, 56), false, true, false},
        {"all corners in one point", P(52, 52), P(52, 52), P(52, 52), true, true, true},
        // The bounding boxes overlap, the triangle does not.
        {"beside the corner", P(55, 70), P(70, 55), P(70, 70), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(regionHitsTriangle(click, c.a, c.b, c.c), c.click);
        EXPECT_EQ(regionHitsTriangle(cross, c.a, c.b, c.c), c.cross);
        EXPECT_EQ(regionHitsTriangle(window, c.a, c.b, c.c), c.window);
    }
    EXPECT_TRUE(regionHitsSegment(click, P(0, 100), P(100, 0)));
    // This segment lies on x + y = 90 and the click's nearest corner (46, 46) sums to 92, so it
    // passes just outside.
    EXPECT_FALSE(regionHitsSegment(click, P(0, 90), P(90, 0)));
}

TEST(MeshHits, FacesAndVerticesUnderAClick) {
    // Two quads, one behind the other; a hidden face and a face with a bad index.
    const ScreenPoint pts[] = {P(0, 0, 5),  P(100, 0, 5), P(100, 100, 5), P(0, 100, 5),
                               P(0, 0, 9),  P(100, 0, 9), P(100, 100, 9), P(0, 100, 9)};
    std::vector<Face> faces(6);
    faces[0].setVerts(0, 2, 1);  // a negative signed area on the screen: seen from its front
    faces[1].setVerts(0, 3, 2);
    faces[2].setVerts(4, 5, 6);  // positive: its back
    faces[3].setVerts(4, 6, 7);
    faces[4].setVerts(0, 1, 2);
    faces[4].SetHide(true);
    // Index 99 is past the 8 points, so this face has to be skipped before its corners are looked
    // up.
    faces[5].setVerts(0, 1, 99);
    // Covers x 56 to 64 and y 36 to 44, wholly on the x > y side of the diagonal, so only the
    // first triangle of each quad is under it.
    const ScreenRegion r = pointRegion(60, 40, 4);
    std::vector<ScreenHit> hits;
    EXPECT_TRUE(hitFaces(pts, 8, faces.data(), faces.size(), nullptr, r, 0, &hits));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].index, 0);
    EXPECT_FLOAT_EQ(hits[0].depth, 5);
    EXPECT_EQ(hits[1].index, 2);
    EXPECT_FLOAT_EQ(hits[1].depth, 9);

    hits.clear();
    hitFaces(pts, 8, faces.data(), faces.size(), nullptr, r, kHitBackCull, &hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].index, 0);

    // In a wireframe view the inside of a face is not on it.
    EXPECT_FALSE(hitFaces(pts, 8, faces.data(), faces.size(), nullptr, r, kHitEdges, nullptr));
    EXPECT_TRUE(hitFaces(pts, 8, faces.data(), faces.size(), nullptr, pointRegion(98, 40, 4), kHitEdges, nullptr));

    BitArray sel(6);
    sel.Set(2);
    sel.Set(3);  // not under the click
    hits.clear();
    hitFaces(pts, 8, faces.data(), faces.size(), &sel, r, kHitSelectedOnly, &hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].index, 2);

    hits.clear();
    EXPECT_TRUE(hitVertices(pts, 8, nullptr, pointRegion(2, 98, 4), 0, &hits));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].index, 3);
    EXPECT_EQ(hits[1].index, 7);
    // Faces 2 and 3 use vertices 4 to 7, so of the two vertices under the click 7 counts as
    // selected and 3 is left.
    const BitArray vs = verticesOfSelectedFaces(faces.data(), faces.size(), sel, 8);
    hits.clear();
    hitVertices(pts, 8, &vs, pointRegion(2, 98, 4), kHitUnselectedOnly, &hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].index, 3);
}
