// The surface analysis checked against a general ray tracer: on a bumpy
// terrain, its height under a point is where Embree's ray cast straight down
// first meets the surface.
#include "cardels/surf/core/SurfaceAnalysis.h"
#include "cardels/tests/surface_meshes.h"
#include "surface_rays.h"
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

// Placed as it is, the terrain's quads line up with the grid's cells and
// the analysis keeps it as a height field, or, not allowed that, in lists of
// copies of the faces; turned, each face covers several cells and the lists
// hold indices. Each way is checked.
enum class Kept { AsHeightField, InListsOfCopies, InListsOfIndices };

std::string keptName(Kept kept) {
    switch (kept) {
    case Kept::AsHeightField: return "AsHeightField";
    case Kept::InListsOfCopies: return "InListsOfCopies";
    default: return "InListsOfIndices";
    }
}

class SurfaceAnalysisAgainstEmbree : public ::testing::TestWithParam<Kept> {};

TEST_P(SurfaceAnalysisAgainstEmbree, HeightsOfABumpyTerrainMatchRaysCastDown) {
    const Kept kept = GetParam();
    const bool turned = kept == Kept::InListsOfIndices;
    // 316 x 316 quads: 199,712 faces. Turned and moved, the world rectangle
    // has corners where the terrain is not.
    const Mesh terrain = heightField(316, 316, -800, -800, 1600, 1600, bumps);
    const Matrix3 tm = turned ? RotateZMatrix(0.4f) * TransMatrix({250, -75, 30}) : Matrix3();
    Mesh world = terrain;
    for (Point3& p : world.verts) p = p * tm;
    RayScene embree;
    addSurface(embree, world);
    embree.commit();
    const float top = world.getBoundingBox().pmax.z + 1;
    const SurfaceAnalysis analysis =
        SurfaceAnalysis::build(&terrain, &terrain, tm, nullptr, kept == Kept::AsHeightField);
    EXPECT_EQ(analysis.isHeightField(), kept == Kept::AsHeightField);
    EXPECT_EQ(analysis.listsHoldCopies(), kept == Kept::InListsOfCopies);

    PointSampler rng(2024);
    int hits = 0, misses = 0, nearEdges = 0;
    for (int n = 0; n < 10000; ++n) {
        // A little beyond the rectangle on every side.
        const float x = rng.uniform(analysis.xMin - 50, analysis.xMax + 50);
        const float y = rng.uniform(analysis.yMin - 50, analysis.yMax + 50);
        SCOPED_TRACE(::testing::Message() << "at " << x << ", " << y);
        float z = NAN;
        Point3 normal;
        const bool found = analysis.heightAt(x, y, z, normal);
        const DownwardHit ray = castDown(embree, x, y, top);
        ASSERT_EQ(found, ray.found);
        if (!found) {
            ++misses;
            continue;
        }
        ++hits;
        ASSERT_NEAR(z, ray.z, 1e-3f);
        // Within float rounding of an edge either face may answer; the
        // height is the same there, the normal need not be.
        if (ray.margin < 1e-4f) {
            ++nearEdges;
            continue;
        }
        const Point3 expected = Normalize(ray.normal.z < 0 ? -ray.normal : ray.normal);
        ASSERT_NEAR(normal.x, expected.x, 1e-4f);
        ASSERT_NEAR(normal.y, expected.y, 1e-4f);
        ASSERT_NEAR(normal.z, expected.z, 1e-4f);
    }
    // Both kinds of answer were checked in numbers.
    EXPECT_GT(hits, 5000);
    EXPECT_GT(misses, 1000);
    EXPECT_LT(nearEdges, 50);
    std::printf("%d hits, %d misses, %d too near an edge to tell the face\n", hits, misses, nearEdges);
}

INSTANTIATE_TEST_SUITE_P(Placements, SurfaceAnalysisAgainstEmbree,
                         ::testing::Values(Kept::AsHeightField, Kept::InListsOfCopies, Kept::InListsOfIndices),
                         [](const ::testing::TestParamInfo<Kept>& info) { return keptName(info.param); });

}  // namespace
