#include "hostapp/render/core/CameraRays.h"
#include "hostapp/render/core/ParallelTiles.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(ParallelTiles, EveryPixelOnceOnAnyThreadCount) {
    for (int threads : {1, 2, 3}) {
        const int w = 70, h = 45;
        std::vector<std::atomic<int>> hits(w * h);
        int calls = 0;
        bool finished = parallelTiles(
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
    bool finished = parallelTiles(
        512, 512, 1, [&](int, int, int, int) { tiles++; }, [&](int done, int) { return done < 3; });
    EXPECT_FALSE(finished);
    EXPECT_EQ(tiles, 3);
}

// A tile that throws (out of memory in a material, say) ends the render on
// every thread; the exception reaches the caller instead of ending the
// process, with or without a progress watcher.
TEST(ParallelTiles, ATileThatThrowsStopsTheRestAndReachesTheCaller) {
    for (int threads : {1, 2, 4}) {
        for (bool watched : {false, true}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, watched " << watched);
            std::atomic<int> tiles{0};
            // The other tiles take a moment, as real ones do: tiles that
            // cost nothing could all end on another thread while the fifth
            // one's exception is still being thrown.
            auto tile = [&](int, int, int, int) {
                if (++tiles == 5) throw std::runtime_error("tile 5 failed");
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            };
            std::function<bool(int, int)> progress;
            if (watched) progress = [](int, int) { return true; };
            try {
                parallelTiles(1024, 1024, threads, tile, progress);
                ADD_FAILURE() << "the tile's exception did not arrive";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "tile 5 failed");
            }
            EXPECT_LT(tiles, 1024) << "the other tiles stop";
        }
    }
}

TEST(ParallelTiles, ThreadCountsAreCappedPerCore) {
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_EQ(renderThreadCount(0), cores);
    EXPECT_EQ(renderThreadCount(-3), cores);
    EXPECT_EQ(renderThreadCount(1), 1);
    EXPECT_EQ(renderThreadCount(1000), std::min(1000, kMaxThreadsPerCore * cores));
}

TEST(CameraRays, CentreLooksDownMinusZAndCornersSpanTheFieldOfView) {
    CameraRays cam(TransMatrix({0, 0, 10}), 1.5707964f, 200, 100);  // 90 degrees
    Point3 c = cam.direction(100, 50);
    EXPECT_NEAR(c.x, 0, 1e-6);
    EXPECT_NEAR(c.z, -1, 1e-6);
    Point3 right = cam.direction(200, 50);
    EXPECT_NEAR(right.x, 1, 1e-5);  // tan(45 degrees) at the right edge
    Point3 top = cam.direction(100, 0);
    EXPECT_NEAR(top.y, 0.5f, 1e-5);  // square pixels: half the width's extent
    EXPECT_EQ(cam.origin(), Point3(0, 0, 10));
}

}  // namespace
