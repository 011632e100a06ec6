// What a conversion makes of an Arbora object's settings and trees, without
// a host.
#include "arb2card/core/ArboraConversion.h"
#include <gtest/gtest.h>

namespace {
// Checks the conversion functions on settings filled in by hand. The first test runs a table of
// cases through convertSettings and compares the switches, the second follows single values
// across, and the third builds cardels from converted settings. The tests share no state, since
// each fills its own ArboraSettings.
TEST(ConvertSettings, PlaneModeAndRandomSwitches) {
    // The first eight numbers of a row are inputs and the last five values are the expected
    // results. The row with 30, 30 and 120, 80 shows that equal rotation limits leave rotation off
    // while the width range alone turns scaling on.
    const struct {
        int planes, rotmax, rotmin, sxmax, sxmin, szmax, szmin, matmode;
        int cardels;
        bool rotate, scale, material;
        int mattype;
    } cases[] = {
        {0, 0, 0, 100, 100, 100, 100, 0, 0, false, false, false, 0},
        {1, 0, 0, 100, 100, 100, 100, 0, 1, false, false, false, 0},
        {2, 0, 0, 100, 100, 100, 100, 0, 0, false, false, false, 0},  // the third mode becomes one plane
        {0, 359, 0, 100, 100, 100, 100, 1, 0, true, false, true, 0},
        {0, 30, 30, 120, 80, 100, 100, 2, 0, false, true, true, 1},
        {0, 0, 0, 100, 100, 120, 80, 0, 0, false, true, false, 0},    // only the heights vary
        {0, 0, 0, 100, 100, 100, 100, 7, 0, false, false, false, 0},  // an unknown mode: no random material
    };
    for (const auto& c : cases) {
        // The rows share one set of expectations, so the trace is what tells which row failed.
        SCOPED_TRACE(testing::Message() << "planes " << c.planes << " rot " << c.rotmin << ".." << c.rotmax
                                        << " matmode " << c.matmode);
        // Made anew for each row, so that no value carries over from the row before.
        ArboraSettings a;
        a.planes = c.planes;
        a.rotmax = c.rotmax;
        a.rotmin = c.rotmin;
        a.scalexmax = c.sxmax;
        a.scalexmin = c.sxmin;
        a.scalezmax = c.szmax;
        a.scalezmin = c.szmin;
        a.matmode = c.matmode;
        const CardelsSettings s = convertSettings(a);
        EXPECT_EQ(s.cardels, c.cardels);
        EXPECT_EQ(s.rotate_apply, c.rotate);
        EXPECT_EQ(s.scale_apply, c.scale);
        EXPECT_EQ(s.material_apply, c.material);
        EXPECT_EQ(s.mattype, c.mattype);
        // The limits are expected unchanged even in rows where the rotation switch is off.
        EXPECT_EQ(s.rotmax, c.rotmax);
        EXPECT_EQ(s.rotmin, c.rotmin);
    }
}

TEST(ConvertSettings, ValuesCarriedOver) {
    ArboraSettings a;
    a.width = 12;
    a.height = 34;
    a.seed = 777;
    a.autosize = 1;
    a.autoscale = 150;
    a.scalelock = 1;
    a.matid = 4;
    a.matfirst = 2;
    a.matlast = 5;
    // The reverse of the default 1 to 6, so a list that was not copied would show up as a
    // difference.
    a.matpid = {6, 5, 4, 3, 2, 1};
    a.matprob = {10, 20, 30, 40, 0, 0};
    a.tintcolor1 = Color(1, 0, 0);
    a.tintcolor2 = Color(0, 1, 0);
    // The pair lies on either side of the rounding step: 10.4 goes down to 10 and 10.5 up to 11.
    a.tintmin = 10.4f;
    a.tintmax = 10.5f;
    a.mirror = 1;
    const CardelsSettings s = convertSettings(a);
    EXPECT_EQ(s.defaultWidth, 12);
    EXPECT_EQ(s.defaultHeight, 34);
    EXPECT_EQ(s.width, 12);
    EXPECT_EQ(s.height, 34);
    EXPECT_EQ(s.matID, 4);
    EXPECT_EQ(s.pvoffset, 50.0f);
    EXPECT_EQ(s.tesselate, 0);
    EXPECT_TRUE(s.autosize);
    EXPECT_EQ(s.autoscale, 150);
    EXPECT_EQ(s.seed, 777);
    EXPECT_TRUE(s.scalelock);
    EXPECT_EQ(s.matn1, 2);  // the first ID is the range's lower end
    EXPECT_EQ(s.matn2, 5);
    EXPECT_EQ(s.matpid, a.matpid);
    EXPECT_EQ(s.matprob, a.matprob);
    EXPECT_EQ(s.tintcolor1, a.tintcolor1);
    EXPECT_EQ(s.tintcolor2, a.tintcolor2);
    EXPECT_EQ(s.tintmin, 10);  // the nearest whole percent
    EXPECT_EQ(s.tintmax, 11);
    EXPECT_TRUE(s.mirror);
    // One value beyond each end of the range: -4 is raised to 0 and 130 lowered to 100.
    a.tintmin = -4;
    a.tintmax = 130;
    EXPECT_EQ(convertSettings(a).tintmin, 0);
    EXPECT_EQ(convertSettings(a).tintmax, 100);
}

TEST(CardelFromTree, RotationFollowsTheRandomRotation) {
    ArboraSettings a;
    a.width = 20;
    a.height = 30;
    a.matid = 2;
    a.rotmin = a.rotmax = 90;  // equal: no random rotation, the default angle
    TCardel c = cardelFromTree({1, 2, 3}, 4321, convertSettings(a));
    EXPECT_EQ(c.pos, Point3(1, 2, 3));
    // A quarter turn in radians. It is the cardel's own default and is not worked out from the 90
    // in the limits, which only matter here for being equal.
    EXPECT_EQ(c.rotation, 1.5707964f);
    EXPECT_EQ(c.width, 20);
    EXPECT_EQ(c.height, 30);
    EXPECT_EQ(c.matID, 2);
    EXPECT_EQ(c.seed, 4321.0f);
    EXPECT_EQ(c.selected, 0);
    // The limits are now 90 and 100, so rotate_apply is set and the cardel itself starts at 0.
    a.rotmax = 100;  // the random range brings the quarter turn itself
    EXPECT_EQ(cardelFromTree({0, 0, 0}, 0, convertSettings(a)).rotation, 0.0f);
}
}  // namespace
