/*
 * Checks the path from world points to pixels and back: projection to the screen, rays through a
 * pixel, and where such a ray meets a plane. Both directions are tested against each other and
 * against numbers worked out from a 400 by 300 view. Projecting an array of object points must
 * agree with projecting each world point alone. Rounding to a grid is checked at the end.
 */
#include "hostapp/views/core/GridSnap.h"
#include "hostapp/views/core/ViewProjection.h"
#include <gtest/gtest.h>

using namespace host::view;

namespace {
ViewProjection Standard(StandardView v, bool persp) {
    ViewProjection vp;
    // The camera matrix places the camera in the world, 500 units from the origin; the view matrix
    // goes the other way, from world to camera, hence the inverse.
    vp.viewTM = Inverse(standardCameraTM(v, Point3(0, 0, 0), 500));
    vp.perspective = persp;
    vp.width = 400, vp.height = 300, vp.orthoWidth = 200;
    return vp;
}

void ExpectNear(const Point3& a, const Point3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

// Each parallel view shows its plane's axes to the right and up, and the
// construction plane under a pixel is where that pixel's ray meets it.
TEST(ViewProjection, StandardViewsShowTheirAxesAndMeetTheirPlanes) {
    struct Case {
        StandardView view;
        Point3 right, up;  // world directions that go right and up on the screen
    } cases[] = {
        {StandardView::Top, {1, 0, 0}, {0, 1, 0}},
        {StandardView::Front, {1, 0, 0}, {0, 0, 1}},
        {StandardView::Left, {0, -1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.view));
        const ViewProjection vp = Standard(c.view, false);
        const ScreenPoint o = projectWorld(vp, {0, 0, 0});
        EXPECT_FLOAT_EQ(o.x, 200);
        EXPECT_FLOAT_EQ(o.y, 150);
        const ScreenPoint r = projectWorld(vp, c.right * 10), u = projectWorld(vp, c.up * 10);
        EXPECT_NEAR(r.x, 220, 1e-3);  // 2 pixels a unit: 400 pixels show 200 units
        EXPECT_NEAR(u.y, 130, 1e-3);
        Point3 onPlane;
        // Pixel (230, 110) is 30 right of the centre and 40 above it, since screen y grows
        // downwards. At 2 pixels a unit that is (15, 20) in the plane's own coordinates, which the
        // plane's matrix then carries into the world.
        ASSERT_TRUE(intersectPlane(screenRay(vp, 230, 110), standardPlaneTM(c.view), onPlane));
        ExpectNear(onPlane, Point3(15, 20, 0));
        ExpectNear(onPlane * standardPlaneTM(c.view), c.right * 15 + c.up * 20);
    }
}

TEST(ViewProjection, PerspectiveRaysGoBackThroughTheirPixels) {
    const ViewProjection vp = Standard(StandardView::Perspective, true);
    const ScreenPoint centre = projectWorld(vp, {0, 0, 0});
    EXPECT_NEAR(centre.x, 200, 1e-3);
    EXPECT_NEAR(centre.y, 150, 1e-3);
    EXPECT_NEAR(centre.depth, 500, 1e-2);
    // These points all have z = 0, because the ray is met with the identity plane, the ground; a
    // point off the ground would come back somewhere else.
    for (Point3 p : {Point3(30, -20, 0), Point3(-50, 40, 0), Point3(0, 0, 0)}) {
        const ScreenPoint s = projectWorld(vp, p);
        Point3 back;
        ASSERT_TRUE(intersectPlane(screenRay(vp, s.x, s.y), Matrix3(), back));
        ExpectNear(back, p, 1e-2f);
    }
    // Farther is smaller, and behind the eye is not shown.
    EXPECT_LT(projectWorld(vp, {0, 100, 0}).y, centre.y);
    const Matrix3 eye = Inverse(vp.viewTM);
    // The camera looks along its negative z axis, so a step along positive row 2 from the eye
    // lands behind it.
    EXPECT_FALSE(projectWorld(vp, eye.GetTrans() + eye.GetRow(2) * 10).inFront);
    // A ray above the horizon does not meet the ground.
    Point3 unused;
    EXPECT_FALSE(intersectPlane(screenRay(vp, 200, -300), Matrix3(), unused));
}

TEST(ViewProjection, ProjectingManyPointsAgreesWithOneAtATime) {
    const ViewProjection vp = Standard(StandardView::Perspective, true);
    // Points are row vectors multiplied from the left, so this turns first and then moves;
    // swapping the factors would turn the offset too.
    const Matrix3 objectTM = RotateZMatrix(0.4f) * TransMatrix({5, 6, 7});
    const Point3 pts[] = {{0, 0, 0}, {10, -3, 4}, {-40, 2, 9}};
    ScreenPoint out[3];
    projectPoints(vp, objectTM, pts, 3, out);
    for (int i = 0; i < 3; ++i) {
        const ScreenPoint one = projectWorld(vp, pts[i] * objectTM);
        EXPECT_NEAR(out[i].x, one.x, 1e-3);
        EXPECT_NEAR(out[i].y, one.y, 1e-3);
        EXPECT_NEAR(out[i].depth, one.depth, 1e-3);
    }
}

TEST(GridSnap, RoundsToTheNearestGridPoint) {
    const Point3 s = snapToGrid({23, -41, 0}, 10);
    EXPECT_FLOAT_EQ(s.x, 20);
    EXPECT_FLOAT_EQ(s.y, -40);
    // A spacing of 0 means no snapping, and the point comes back unchanged.
    const Point3 same = snapToGrid({23, -41, 0}, 0);
    EXPECT_FLOAT_EQ(same.x, 23);
}
