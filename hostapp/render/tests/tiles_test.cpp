#include "hostapp/render/core/CameraRays.h"
#include "hostapp/render/core/ParallelTiles.h"
#include <atomic>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(ParallelTiles, EveryPixelOnceOnAnyThreadCount) {
    for (int threads : {1, 2, 3}) {
        const int w = 70, h = 45;
        std::vector<std::atomic<int>> hits(w * h);
        int calls = 0;
        bool finished = ParallelTiles(
            w, h, threads,
            [&](int x0, int y0, int x1, int y1) {
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) hits[y * w + x]++;
            },
            [&](int done, int total) {
                ++calls;
                return done <= total;
            });
        EXPECT_TRUE(finished);
        EXPECT_GT(calls, 0);
        for (auto& n : hits) ASSERT_EQ(n, 1) << threads;
    }
}

TEST(ParallelTiles, ProgressCanCancel) {
    std::atomic<int> tiles{0};
    bool finished = ParallelTiles(
        512, 512, 1, [&](int, int, int, int) { tiles++; }, [&](int done, int) { return done < 3; });
    EXPECT_FALSE(finished);
    EXPECT_EQ(tiles, 3);
}

TEST(CameraRays, CentreLooksDownMinusZAndCornersSpanTheFieldOfView) {
    CameraRays cam(TransMatrix({0, 0, 10}), 1.5707964f, 200, 100);  // 90 degrees
    Point3 c = cam.Direction(100, 50);
    EXPECT_NEAR(c.x, 0, 1e-6);
    EXPECT_NEAR(c.z, -1, 1e-6);
    Point3 right = cam.Direction(200, 50);
    EXPECT_NEAR(right.x, 1, 1e-5);  // tan(45 degrees) at the right edge
    Point3 top = cam.Direction(100, 0);
    EXPECT_NEAR(top.y, 0.5f, 1e-5);  // square pixels: half the width's extent
    EXPECT_EQ(cam.Origin(), Point3(0, 0, 10));
}

}  // namespace
