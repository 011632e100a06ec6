/*
 * Tests the cache that shares one surface analysis among its users, keyed by the surface's
 * address. The fixture's builders make real analyses of flat squares and count their runs, so a
 * test can tell reuse from a new build. A height probed through the cache shows which build is
 * stored, and a recorder collects the errors the cache reports.
 */
#include "cardels/surf/core/SurfaceCache.h"
#include "cardels/tests/recorded_errors.h"
#include "cardels/tests/surface_meshes.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Surfaces are known by address; these stand for three surface nodes, each
// a flat square at its own height.
struct Surface {
    float z;
    Mesh mesh;
    explicit Surface(float height) : z(height), mesh(flatGrid(2, 2, 0, 0, 10, 10, height)) {}
};

class SurfaceCacheTest : public ::testing::Test {
protected:
    // Builds `s` and counts the builds.
    SurfaceCache::Builder builder(const Surface& s) {
        // The lambda refers to the fixture and the surface without copying them, so it analyses
        // the mesh as it stands when called, and both must outlive it.
        return [this, &s] {
            ++builds;
            return SurfaceAnalysis::build(&s, &s.mesh, Matrix3());
        };
    }
    float heightOf(const Surface& s) {
        const SurfaceAnalysis* a = cache.get(&s);
        // NAN equals nothing, so a missing analysis or a missed point fails a height comparison.
        float z = NAN;
        Point3 n;
        return a && a->heightAt(5, 5, z, n) ? z : NAN;
    }

    // Must stay declared before the cache, which is constructed from it.
    RecordedErrors errors;
    SurfaceCache cache{errors};
    int builds = 0;
    Surface a{1}, b{2}, c{3};
};

TEST_F(SurfaceCacheTest, SharedAnalysisIsCountedAndFreedByTheLastRelease) {
    EXPECT_EQ(cache.acquire(&a, builder(a)), 0);
    EXPECT_EQ(cache.acquire(&a, builder(a)), 0);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(cache.references(&a), 2);
    const SurfaceAnalysis* shared = cache.get(&a);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->surface, &a);
    EXPECT_EQ(heightOf(a), 1);

    cache.release(&a);
    EXPECT_EQ(cache.get(&a), shared);
    EXPECT_EQ(cache.references(&a), 1);
    cache.release(&a);
    EXPECT_EQ(cache.get(&a), nullptr);
    EXPECT_EQ(cache.size(), 0);
    cache.release(&a);  // no entry: nothing happens
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(SurfaceCacheTest, EntriesKeepTableOrderAndCloseGaps) {
    EXPECT_EQ(cache.acquire(&a, builder(a)), 0);
    EXPECT_EQ(cache.acquire(&b, builder(b)), 1);
    EXPECT_EQ(cache.acquire(&c, builder(c)), 2);
    const SurfaceAnalysis* ofC = cache.get(&c);
    // This moves c from index 2 to 1, so an index kept across a release can go stale.
    cache.release(&b);
    EXPECT_EQ(cache.find(&a), 0);
    EXPECT_EQ(cache.find(&b), -1);
    EXPECT_EQ(cache.find(&c), 1);
    EXPECT_EQ(cache.get(&c), ofC) << "moving up keeps the analysis";
    EXPECT_EQ(heightOf(c), 3);
    EXPECT_EQ(cache.acquire(&b, builder(b)), 2);
    cache.clear();
    EXPECT_EQ(cache.size(), 0);
    EXPECT_EQ(cache.get(&a), nullptr);
}

TEST_F(SurfaceCacheTest, RebuildReplacesTheAnalysisAndKeepsTheCount) {
    cache.acquire(&a, builder(a));
    cache.acquire(&a, builder(a));
    a.mesh = flatGrid(2, 2, 0, 0, 10, 10, 7);  // the surface has changed
    EXPECT_EQ(heightOf(a), 1);
    cache.rebuild(&a, builder(a));
    // One build for the first acquire and one for the rebuild; the second acquire only raised the
    // count.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(heightOf(a), 7);
    EXPECT_EQ(cache.references(&a), 2);

    // A failing build leaves an empty analysis, never a stale or missing one.
    EXPECT_THROW(cache.rebuild(&a, []() -> SurfaceAnalysis { throw std::bad_alloc(); }), std::bad_alloc);
    ASSERT_NE(cache.get(&a), nullptr);
    EXPECT_FALSE(cache.get(&a)->hasCells());
    EXPECT_EQ(cache.references(&a), 2);
    EXPECT_TRUE(errors.reports.empty());
}

// Building a surface evaluates its node, which may run modifiers that use
// the cache themselves, even for the same surface.
TEST_F(SurfaceCacheTest, BuildsThatUseTheCacheThemselves) {
    const SurfaceCache::Builder nested = [&] {
        cache.acquire(&b, builder(b));
        cache.acquire(&a, builder(a));
        return SurfaceAnalysis::build(&a, &a.mesh, Matrix3());
    };
    // The nested calls add b at 0 and a at 1 while the outer acquire is still building. The outer
    // one must then count on that entry, giving 2 references, instead of adding a second one for
    // a.
    EXPECT_EQ(cache.acquire(&a, nested), 1);
    EXPECT_EQ(cache.size(), 2);
    EXPECT_EQ(cache.references(&a), 2);
    // Only the nested acquire adds a reference here, so 2 becomes 3.
    cache.rebuild(&a, nested);
    EXPECT_EQ(cache.size(), 2);
    EXPECT_EQ(cache.references(&a), 3);
    EXPECT_EQ(heightOf(a), 1);
}

TEST_F(SurfaceCacheTest, InternalErrorsAreReportedAndChangeNothing) {
    cache.acquire(&a, builder(a));

    EXPECT_EQ(cache.get(nullptr), nullptr);
    cache.rebuild(&b, builder(b));
    EXPECT_EQ(cache.acquire(nullptr, builder(b)), -1);

    // Still the one build from acquiring a: neither refused call ran its builder.
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(cache.size(), 1);
    EXPECT_EQ(cache.references(&a), 1);
    ASSERT_EQ(errors.reports.size(), 3u);
    for (const std::string& r : errors.reports) EXPECT_NE(r.find("SurfaceCache.cpp:"), std::string::npos) << r;
}

}  // namespace
