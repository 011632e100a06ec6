#include "hostapp/render/core/Antialias.h"
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// One sample in each cell, inside the pixel; at the middles unless
// jittered; jittered the same way every time, and differently per pixel.
TEST(Antialias, StratifiedSamplesFillEveryCellOnce) {
    for (int n : {1, 2, 3, 4}) {
        for (bool jitter : {false, true}) {
            SCOPED_TRACE(testing::Message() << n << "x" << n << (jitter ? " jittered" : ""));
            std::vector<PixelSample> a(size_t(n * n)), again(a.size()), other(a.size());
            stratifiedSamples(7, 3, n, jitter, a);
            stratifiedSamples(7, 3, n, jitter, again);
            stratifiedSamples(8, 3, n, jitter, other);
            std::set<int> cells;
            int offMiddle = 0, moved = 0;
            for (size_t k = 0; k < a.size(); ++k) {
                ASSERT_GE(a[k].x, 0);
                ASSERT_LT(a[k].x, 1);
                ASSERT_GE(a[k].y, 0);
                ASSERT_LT(a[k].y, 1);
                const int i = int(a[k].x * float(n)), j = int(a[k].y * float(n));
                cells.insert(j * n + i);
                const float mx = (float(i) + 0.5f) / float(n), my = (float(j) + 0.5f) / float(n);
                offMiddle += std::fabs(a[k].x - mx) > 1e-6f || std::fabs(a[k].y - my) > 1e-6f;
                EXPECT_EQ(a[k].x, again[k].x);
                EXPECT_EQ(a[k].y, again[k].y);
                moved += a[k].x != other[k].x;
            }
            EXPECT_EQ(int(cells.size()), n * n);
            EXPECT_EQ(offMiddle > 0, jitter);
            EXPECT_EQ(moved > 0, jitter);
        }
    }
}

// A dark square in a light picture: the pixels on either side of its edge
// are traced again, those away from it and inside it are not; brightness
// beyond what the picture can show makes no difference.
TEST(Antialias, PixelsBesideAnEdgeDiffer) {
    const int w = 8, h = 6;
    std::vector<Color> pic(size_t(w * h), Color(1.5f, 1.2f, 1));
    for (int y = 2; y < 5; ++y)
        for (int x = 2; x < 6; ++x) pic[size_t(y * w + x)] = Color(0.2f, 0.2f, 0.2f);
    pic[size_t(0 * w + 7)] = Color(3, 1, 1);  // as bright as (1.5, 1.2, 1) once written
    struct Case {
        int x, y;
        bool differs;
    };
    const Case cases[] = {
        {1, 3, true}, {2, 3, true}, {3, 3, false}, {5, 4, true}, {6, 4, true}, {3, 1, true},
        {0, 0, false}, {7, 0, false}, {6, 0, false}, {7, 5, false}, {4, 5, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(differsFromNeighbours(pic, w, h, c.x, c.y, 0.1f), c.differs) << c.x << ", " << c.y;
    EXPECT_FALSE(differsFromNeighbours(pic, w, h, 1, 3, 0.9f)) << "a contrast below the threshold";
}

}  // namespace
