#include "hostapp/render/core/RayScene.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A unit square in the plane z = h, two triangles.
void AddSquare(RayScene& s, float h) { s.addMesh({{0, 0, h}, {1, 0, h}, {1, 1, h}, {0, 1, h}}, {0, 1, 2, 0, 2, 3}); }

TEST(RayScene, FirstHitAndContinuingBehindIt) {
    RayScene s;
    AddSquare(s, 5);
    AddSquare(s, 2);
    s.addMesh({}, {});  // an empty mesh is never hit
    s.commit();
    RayScene::Hit h = s.intersect({0.25f, 0.75f, 10}, {0, 0, -1}, 0, 1e30f);
    ASSERT_TRUE(h.found);
    EXPECT_EQ(h.mesh, 0u);
    EXPECT_EQ(h.triangle, 1u);
    EXPECT_FLOAT_EQ(h.t, 5);
    // Continuing behind the first hit finds the lower square.
    RayScene::Hit behind = s.intersect({0.25f, 0.75f, 10}, {0, 0, -1}, std::nextafter(h.t, 1e30f), 1e30f);
    ASSERT_TRUE(behind.found);
    EXPECT_EQ(behind.mesh, 1u);
    EXPECT_FLOAT_EQ(behind.t, 8);
    EXPECT_FALSE(s.intersect({2, 2, 10}, {0, 0, -1}, 0, 1e30f).found);
    EXPECT_TRUE(s.occluded({0.5f, 0.5f, 10}, {0, 0, -1}, 0, 1e30f));
    EXPECT_FALSE(s.occluded({0.5f, 0.5f, 10}, {0, 0, -1}, 0, 4.5f));
}

// Continuing from where a surface was passed, skipping only its triangles:
// a surface at the very same distance (a card's foot on the ground) is
// found, and one further behind after it.
TEST(RayScene, ContinuingFromAPassedSurfaceSkipsOnlyItsTriangles) {
    RayScene s;
    AddSquare(s, 5);
    AddSquare(s, 5);  // touching the first everywhere
    AddSquare(s, 2);
    s.commit();
    const Point3 org(0.25f, 0.75f, 10), down(0, 0, -1);
    RayScene::Hit first = s.intersect(org, down, 0, 1e30f);
    ASSERT_TRUE(first.found);
    ASSERT_LT(first.mesh, 2u);
    const RayScene::TriangleRef passed[] = {{first.mesh, first.triangle}, {1 - first.mesh, first.triangle}};
    RayScene::Hit touching = s.intersect(org, down, first.t, 1e30f, std::span(passed, 1));
    ASSERT_TRUE(touching.found);
    EXPECT_EQ(touching.mesh, 1 - first.mesh);
    EXPECT_FLOAT_EQ(touching.t, 5);
    RayScene::Hit behind = s.intersect(org, down, first.t, 1e30f, passed);
    ASSERT_TRUE(behind.found);
    EXPECT_EQ(behind.mesh, 2u);
    EXPECT_FLOAT_EQ(behind.t, 8);
}

// A device configuration Embree refuses: the constructor throws, and what it
// had made is released (the sanitizer build's leak check would fail here).
TEST(RayScene, ARefusedDeviceThrowsAndLeavesNothingBehind) {
    EXPECT_THROW(RayScene("threads=not-a-number"), std::runtime_error);
}

}  // namespace
