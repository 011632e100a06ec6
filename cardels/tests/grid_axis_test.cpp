#include "cardels/surf/core/GridAxis.h"
#include "cardels/tests/surface_meshes.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

bool meet(GridAxis::Span a, GridAxis::Span b) { return a.first <= b.last && b.first <= a.last; }

// Whatever the face and wherever the point within it, the cells searched for
// the point include one that lists the face. Faces are drawn to end on or
// near cell boundaries, where rounding decides, as often as anywhere else.
TEST(GridAxis, PointsFindTheCellsTheirFacesAreListedIn) {
    PointSampler rng(9);
    for (int axisNo = 0; axisNo < 200; ++axisNo) {
        const int count = 1 + int(rng.uniform(0, 2000));
        const float origin = rng.uniform(-1e5f, 1e5f), width = rng.uniform(1e-2f, 1e4f);
        const GridAxis axis{origin, float(count) / width, count};
        auto boundary = [&](int c) { return origin + width * float(c) / float(count); };
        for (int faceNo = 0; faceNo < 200; ++faceNo) {
            float lo, hi;
            switch (faceNo % 4) {
            case 0:  // anywhere
                lo = rng.uniform(origin, origin + width);
                hi = rng.uniform(lo, origin + width);
                break;
            case 1: {  // from one boundary to another, as a quad of a matching grid
                const int c = int(rng.uniform(0, float(count)));
                lo = boundary(c);
                hi = boundary(std::min(count, c + 1 + int(rng.uniform(0, 3))));
                break;
            }
            case 2: {  // within a hair of a boundary
                const float b = boundary(int(rng.uniform(0, float(count + 1))));
                lo = std::nextafter(b, -INFINITY);
                hi = std::nextafter(b, INFINITY);
                break;
            }
            default:  // a single point, or a sliver a band wide
                lo =
                    boundary(int(rng.uniform(0, float(count + 1)))) + width / float(count) * rng.uniform(-0.02f, 0.02f);
                hi = faceNo % 8 == 3 ? lo : lo + width / float(count) * rng.uniform(0, 0.01f);
            }
            const GridAxis::Span listed = axis.listed(lo, hi);
            ASSERT_LE(0, listed.first);
            ASSERT_LE(listed.first, listed.last);
            ASSERT_LT(listed.last, count);
            for (int n = 0; n < 20; ++n) {
                float v = n == 0 ? lo : n == 1 ? hi : rng.uniform(lo, hi);
                if (n == 2) v = std::nextafter(hi, -INFINITY);
                if (v < lo || v > hi) continue;
                ASSERT_TRUE(meet(axis.searched(v), listed))
                    << "axis " << origin << " + " << count << " cells / " << width << ", face " << lo << ".." << hi
                    << ", point " << v;
            }
        }
    }
}

TEST(GridAxis, FacesBetweenBoundariesAreListedOnce) {
    // 316 cells from -800 to 800: boundaries that floats cannot hold exactly.
    const GridAxis axis{-800, 316.0f / 1600.0f, 316};
    for (int c = 0; c < 316; ++c) {
        const float lo = -800 + 1600 * float(c) / 316, hi = -800 + 1600 * float(c + 1) / 316;
        const GridAxis::Span s = axis.listed(lo, hi);
        ASSERT_EQ(s.first, c);
        ASSERT_EQ(s.last, c);
    }
    // Beyond either end, and not a number: the end cells.
    EXPECT_EQ(axis.searched(-1e9f).first, 0);
    EXPECT_EQ(axis.searched(1e9f).last, 315);
    EXPECT_EQ(axis.searched(NAN).first, 0);
}

}  // namespace
