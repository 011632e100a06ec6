#include "hostapp/render/core/ShadowMap.h"
#include <gtest/gtest.h>

namespace {

// A ground square of side 20 at z = 0 and a small blocker square of side 4 at
// z = 5 above the origin.
struct Scene {
    RayScene rays;
    Box3 bounds{{-10, -10, 0}, {10, 10, 5}};
    Scene() {
        rays.addMesh({{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}}, {0, 1, 2, 0, 2, 3});
        rays.addMesh({{-2, -2, 5}, {2, -2, 5}, {2, 2, 5}, {-2, 2, 5}}, {0, 1, 2, 0, 2, 3});
        rays.commit();
    }
};

// A light above the scene looking straight down (its -Z is world -Z).
Matrix3 Above(float height) { return TransMatrix({0, 0, height}); }

TEST(ShadowMap, ParallelLightShadowsUnderTheBlockerOnly) {
    Scene s;
    ShadowMapSettings set;
    set.size = 128;
    set.sampleRange = 0;
    ShadowMap map = ShadowMap::parallel(Above(20), 12, set);
    map.render(s.rays, s.bounds);
    EXPECT_EQ(map.lit({0, 0, 0}), 0.0f);  // under the blocker
    EXPECT_EQ(map.lit({1.5f, -1.5f, 0}), 0.0f);
    EXPECT_EQ(map.lit({6, 6, 0}), 1.0f);   // open ground, no acne thanks to the bias
    EXPECT_EQ(map.lit({0, 0, 5}), 1.0f);   // the blocker itself is lit
    EXPECT_EQ(map.lit({50, 0, 0}), 1.0f);  // outside the map
    // A caster behind the light's plane still counts.
    ShadowMap low = ShadowMap::parallel(Above(3), 12, set);
    low.render(s.rays, s.bounds);
    EXPECT_EQ(low.lit({0, 0, 0}), 0.0f);
}

TEST(ShadowMap, SampleRangeSoftensTheEdge) {
    Scene s;
    ShadowMapSettings set;
    set.size = 128;
    set.sampleRange = 8;
    ShadowMap map = ShadowMap::parallel(Above(20), 12, set);
    map.render(s.rays, s.bounds);
    float edge = map.lit({2, 0, 0});
    EXPECT_GT(edge, 0.2f);
    EXPECT_LT(edge, 0.8f);
    EXPECT_EQ(map.lit({0, 0, 0}), 0.0f);
}

TEST(ShadowMap, SpotLightPerspective) {
    Scene s;
    ShadowMapSettings set;
    set.size = 256;
    set.sampleRange = 0;
    ShadowMap map = ShadowMap::perspective(Above(10), 1.6f, set);
    map.render(s.rays, s.bounds);
    EXPECT_EQ(map.lit({0, 0, 0}), 0.0f);
    EXPECT_EQ(map.lit({3, 0, 0}), 0.0f);  // the blocker's shadow widens away from the spot
    EXPECT_EQ(map.lit({5, 0, 0}), 1.0f);
    EXPECT_EQ(map.lit({0, 0, 20}), 1.0f);  // behind the light
}

// Lets the blocker (mesh 1) through, and says where the map's ray met it.
class PassTheBlocker : public ShadowMap::CasterFilter {
public:
    bool letsThrough(RayScene::TriangleRef caster, const Point3& org, const Point3& dir, float& t) const override {
        ++asked;
        seen = caster;
        t = (5 - org.z) / dir.z;
        return caster.mesh == 1;
    }
    mutable int asked = 0;
    mutable RayScene::TriangleRef seen{99, 99};
};

// The filter decides about the casters that shadow a point, each by the
// triangle the map saw; a caster drawn over since (by another generator)
// is no longer the one the filter knows, and shadows as drawn.
TEST(ShadowMap, ACasterFilterLetsTheCastersItNamesThrough) {
    Scene s;
    ShadowMapSettings set;
    set.size = 128;
    set.sampleRange = 0;
    ShadowMap map = ShadowMap::parallel(Above(20), 12, set);
    map.render(s.rays, s.bounds);
    PassTheBlocker filter;
    EXPECT_EQ(map.lit({6, 6, 0}, &filter), 1.0f);
    EXPECT_EQ(filter.asked, 0) << "a point no caster shadows needs no answer";
    EXPECT_EQ(map.lit({0.5f, 0.5f, 0}, &filter), 1.0f);
    EXPECT_EQ(filter.asked, 1);
    EXPECT_EQ(filter.seen.mesh, 1u);
    EXPECT_EQ(map.lit({0.5f, 0.5f, 0}), 0.0f) << "without the filter the blocker shadows";
    int col, row;
    float depth;
    ASSERT_TRUE(map.project({0.5f, 0.5f, 0}, col, row, depth));
    map.depth()[size_t(row) * 128 + col] = 10;  // something nearer drawn in later
    EXPECT_EQ(map.lit({0.5f, 0.5f, 0}, &filter), 0.0f);
}

TEST(ShadowMap, ProjectionOfTheStandardMap) {
    ShadowMapSettings set;
    set.size = 100;
    ShadowMap map = ShadowMap::parallel(Above(20), 50, set);  // one pixel per world unit
    int col, row;
    float depth;
    ASSERT_TRUE(map.project({10.7f, -3.2f, 4}, col, row, depth));
    EXPECT_EQ(col, 10 + 50);
    EXPECT_EQ(row, 100 - (-3 + 50));
    EXPECT_FLOAT_EQ(depth, 16);
    EXPECT_FALSE(map.project({60, 0, 0}, col, row, depth));
}

}  // namespace
