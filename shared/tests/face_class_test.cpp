/*
 * Pins which kind ClassifyFace gives a face number under two mesh rules, CardelsFaceRule and
 * ArboraFaceRule. Layouts made by hand feed the rules, and the faces asked about lie mostly next
 * to the limits between groups. In both meshes a block holds its plane faces first, then the
 * vertical shadow faces, then the horizontal ones, and the pattern repeats from block to block.
 */
#include "shared/CardelFaceClass.h"
#include <gtest/gtest.h>

namespace {

using K = CardelFaceKind;

// Keeps the counts consistent: a cardel has its planes, one more grid with as many faces as a
// plane, and two last faces, so Built(1, 1) gives 2 * 2 + 2 = 6.
TCardelsLayout Built(int planes, int segments) {
    TCardelsLayout L;
    L.facesPerPlane = 2 * segments * segments;
    L.planeCount = planes;
    L.facesPerCardel = L.facesPerPlane * (planes + 1) + 2;
    L.numCardels = 3;
    L.vshadow = L.hshadow = 1;
    return L;
}

TEST(ClassifyFace, CardelsOnePlaneOneSegmentBothSwitchesOn) {
    const TCardelsLayout L = Built(1, 1);
    const K expected[6] = {K::Plane, K::Plane, K::VerticalShadow, K::VerticalShadow, K::HorizontalShadow,
                           K::HorizontalShadow};
    for (int cardel = 0; cardel < 3; ++cardel)
        for (int f = 0; f < 6; ++f) EXPECT_EQ(ClassifyFace(CardelsFaceRule(L), cardel * 6 + f).kind, expected[f]) << f;
}

TEST(ClassifyFace, CardelsTwoPlanesTesselatedAndSwitches) {
    TCardelsLayout L = Built(2, 2);  // G = 8, F = 26
    EXPECT_EQ(ClassifyFace(CardelsFaceRule(L), 26 + 15).kind, K::Plane);
    EXPECT_EQ(ClassifyFace(CardelsFaceRule(L), 26 + 16).kind, K::VerticalShadow);
    EXPECT_EQ(ClassifyFace(CardelsFaceRule(L), 26 + 23).kind, K::VerticalShadow);
    EXPECT_EQ(ClassifyFace(CardelsFaceRule(L), 26 + 24).kind, K::HorizontalShadow);
    L.vshadow = 0;  // one switch on still classifies
    EXPECT_EQ(ClassifyFace(CardelsFaceRule(L), 20).kind, K::VerticalShadow);
    L.hshadow = 0;  // both off: every face is a plane
    EXPECT_EQ(ClassifyFace(CardelsFaceRule(L), 20).kind, K::Plane);
    EXPECT_FALSE(ClassifyFace(CardelsFaceRule(L), 20).vOn);
    TCardelsLayout never;  // not built yet
    never.vshadow = 1;
    EXPECT_EQ(ClassifyFace(CardelsFaceRule(never), 5).kind, K::Plane);
}

TEST(ClassifyFace, ArboraThresholdFollowsTheVerticalSwitch) {
    // Per item: two rectangles of 4 faces, 4 vertical card faces, 2 quad faces.
    ArboraMeshFacts A{14, 4, 2, 4, true, true, false};
    // The rectangles fill faces 0 to 7 of an item, the vertical cards 8 to 11 and the quad 12 and
    // 13.
    EXPECT_EQ(ClassifyFace(ArboraFaceRule(A), 14 + 7).kind, K::Plane);
    EXPECT_EQ(ClassifyFace(ArboraFaceRule(A), 14 + 8).kind, K::VerticalShadow);
    EXPECT_EQ(ClassifyFace(ArboraFaceRule(A), 14 + 12).kind, K::HorizontalShadow);
    // With no vertical group the horizontal one starts right after the rectangles, so face 8
    // changes its kind.
    A.vshadow = false;
    EXPECT_EQ(ClassifyFace(ArboraFaceRule(A), 14 + 8).kind, K::HorizontalShadow);
    A.off = true;
    EXPECT_EQ(ClassifyFace(ArboraFaceRule(A), 14 + 12).kind, K::Plane);
    EXPECT_FALSE(ClassifyFace(ArboraFaceRule(A), 14 + 12).hOn);
}

}  // namespace
