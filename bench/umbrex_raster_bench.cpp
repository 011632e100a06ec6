// RasterizeCard over the shadow cards of a 100,000-cardel forest (vertical
// and horizontal cards cut out by one tree picture) into a 2048 x 2048 map,
// beside a plain loop that fills the same clipped rectangles with a depth
// test and the exclusivity word and asks no opacity. Both run on one thread
// and start each pass from an empty map and cache, reset outside the times
// taken. The picture is a tree mask (a disc of crown over a trunk) read with
// bilinear filtering, as a texture lookup would.
#include "CardelMeshFixture.h"
#include "umbrex/core/CardelMeshCorners.h"
#include "umbrex/core/ExclusivityBuffer.h"
#include "umbrex/core/ItemCards.h"
#include "umbrex/core/RasterizeCard.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr int kCardels = 100000;
constexpr int kMapSize = 2048;
constexpr float kSide = 1200;  // the forest covers kSide x kSide world units

// A tree on a transparent ground, 256 x 256 texels.
class TreeMask final : public OpacitySource {
public:
    TreeMask() : alpha_(size_t(kTexels) * kTexels) {
        for (int y = 0; y < kTexels; ++y)
            for (int x = 0; x < kTexels; ++x) {
                const float u = (float(x) + 0.5f) / kTexels, v = (float(y) + 0.5f) / kTexels;
                const float du = u - 0.5f, dv = v - 0.62f;
                const bool crown = du * du + dv * dv < 0.36f * 0.36f;
                const bool trunk = std::fabs(du) < 0.06f && v < 0.3f;
                alpha_[size_t(y) * kTexels + size_t(x)] = crown || trunk ? 1.0f : 0.0f;
            }
    }

    float mono(const void*, float u, float v, int, int) override {
        ++evaluations;
        const float x = std::clamp(u * kTexels - 0.5f, 0.0f, kTexels - 1.001f);
        const float y = std::clamp(v * kTexels - 0.5f, 0.0f, kTexels - 1.001f);
        const int x0 = int(x), y0 = int(y);
        const float fx = x - float(x0), fy = y - float(y0);
        const float* row0 = &alpha_[size_t(y0) * kTexels + size_t(x0)];
        const float* row1 = row0 + kTexels;
        const float top = row0[0] + (row0[1] - row0[0]) * fx, bottom = row1[0] + (row1[1] - row1[0]) * fx;
        return top + (bottom - top) * fy;
    }

    long evaluations = 0;

private:
    static constexpr int kTexels = 256;
    std::vector<float> alpha_;
};

// A small deterministic generator.
struct Lcg {
    uint64_t s;
    float Next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return float(s >> 40) / float(1 << 24);
    }
    float Between(float a, float b) { return a + (b - a) * Next(); }
};

// A sun 50 degrees above the horizon, from 30 degrees east of +X, its map
// covering the whole forest.
Matrix3 SunToWorld() {
    const float elevation = 50 * 3.14159265f / 180, azimuth = 30 * 3.14159265f / 180;
    const Point3 z(std::cos(elevation) * std::cos(azimuth), std::cos(elevation) * std::sin(azimuth),
                   std::sin(elevation));
    const Point3 x = Normalize(CrossProd({0, 0, 1}, z)), y = CrossProd(z, x);
    return Matrix3(x, y, z, Point3(kSide / 2, kSide / 2, 0) + z * 2000);
}

struct Forest {
    std::vector<ShadowCard> cards;
    TreeMask mask;
};

// The forest's cards, made once: one plane, no tesselation, cardels 5 to 12
// wide and 8 to 20 high on random headings, both shadow cards on.
Forest& TheForest() {
    static Forest forest = [] {
        Forest f;
        Lcg rng{12345};
        std::vector<CornerCardel> cardels(kCardels);
        for (CornerCardel& c : cardels) {
            const Point3 foot(rng.Between(0, kSide), rng.Between(0, kSide), 0);
            const float heading = rng.Between(0, 6.2831853f), w = rng.Between(5, 12), h = rng.Between(8, 20);
            const Point3 half = Point3(std::cos(heading), std::sin(heading), 0) * (w / 2);
            c.c0 = foot - half;
            c.c2 = foot + half;
            c.c1 = c.c0 + Point3(0, 0, h);
        }
        const CardelMeshLayout L = CardelMeshLayout::FromParams(0, 0);
        const Mesh mesh = CornerCardelMesh(L, cardels);
        const Matrix3 sun = SunToWorld();
        const ShadowMapGeometry g = makeShadowMapGeometry(kMapSize, kSide * 0.72f, sun);
        const Point3 d = horizontalLightDirection(sun);
        const ItemMaps maps{&f.mask, &f.mask};
        for (int64_t j = 0; j < cardelCount(mesh, L); ++j) {
            CardelCorners corners;
            int matId = 0;
            if (!cardelMeshCorners(mesh, L, j, Matrix3(), corners, matId)) continue;
            for (const ShadowCard& card : cardelCards(g, corners, 50, j % 2 == 1, {}, d, maps, {j, 0}))
                f.cards.push_back(card);
        }
        return f;
    }();
    return forest;
}

// The ceiling: each card's clipped rectangle filled wherever the card is
// nearer, with its depth ramp and its word, no opacity asked.
void PlainFill(const ShadowBuffers& b, const std::vector<ShadowCard>& cards) {
    const int last = b.size - 1;
    for (const ShadowCard& c : cards) {
        if (c.columnLast < 0 || c.rowLast < 0 || c.columnFirst > last || c.rowFirst > last) continue;
        if (c.columnLast < c.columnFirst || c.rowLast < c.rowFirst) continue;
        const int c0 = std::max(c.columnFirst, 0), c1 = std::min(c.columnLast, last);
        const int r0 = std::max(c.rowFirst, 0), r1 = std::min(c.rowLast, last);
        const float step = (c.depthLast - c.depthFirst) / float(r1 - r0 + 1);
        const uint32_t word = uint32_t(c.itemTag) << 16 | c.nodeTag;
        float depth = c.depthFirst;
        for (int row = r0; row <= r1; ++row) {
            const size_t i0 = size_t(row) * size_t(b.size);
            for (int col = c0; col <= c1; ++col)
                if (depth < b.depth[i0 + size_t(col)]) {
                    b.depth[i0 + size_t(col)] = depth;
                    b.exclusivity[i0 + size_t(col)] = word;
                }
            depth += step;
        }
    }
    benchmark::DoNotOptimize(b.depth);
    benchmark::ClobberMemory();
}

// The thread's own processor time: on a machine shared by several workers
// a pass may lose the processor for a while, and that is no time of its.
double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

long ClippedPixels(const std::vector<ShadowCard>& cards) {
    long n = 0;
    for (const ShadowCard& c : cards) {
        const long w = std::min(c.columnLast, kMapSize - 1) - std::max(c.columnFirst, 0) + 1;
        const long h = std::min(c.rowLast, kMapSize - 1) - std::max(c.rowFirst, 0) + 1;
        if (w > 0 && h > 0) n += w * h;
    }
    return n;
}

// Each iteration draws the forest with RasterizeCard and then fills it with
// the plain loop, so that both see the same machine. The iteration's time
// is RasterizeCard's; `plain_ms` is the plain loop's mean and `ratio` the
// quotient of the two sums. Argument: the opacity cache on (1) or off (0).
void BM_RasterizeForest(benchmark::State& state) {
    const bool cacheEnabled = state.range(0) != 0;
    Forest& forest = TheForest();
    const size_t n = size_t(kMapSize) * kMapSize;
    std::vector<float> depth(n);
    ExclusivityBuffer exclusivity;
    exclusivity.reset(kMapSize);
    OpacityCache cache;
    const ShadowBuffers b{kMapSize, depth.data(), exclusivity.data(), &cache, &forest.mask};
    auto restore = [&] {
        std::fill(depth.begin(), depth.end(), kEmptyDepth);
        std::memset(exclusivity.data(), 0, n * sizeof(uint32_t));
        cache.clear();
    };
    double raster = 0, plain = 0;
    forest.mask.evaluations = 0;
    for (auto _ : state) {
        restore();
        double t0 = ThreadSeconds();
        for (const ShadowCard& card : forest.cards) RasterizeCard(b, card, cacheEnabled, true);
        benchmark::DoNotOptimize(depth.data());
        benchmark::ClobberMemory();
        const double rasterSeconds = ThreadSeconds() - t0;
        restore();
        t0 = ThreadSeconds();
        PlainFill(b, forest.cards);
        plain += ThreadSeconds() - t0;
        raster += rasterSeconds;
        state.SetIterationTime(rasterSeconds);
    }
    state.counters["cards"] = double(forest.cards.size());
    state.counters["Mpixels"] = double(ClippedPixels(forest.cards)) / 1e6;
    state.counters["evals/pass"] =
        benchmark::Counter(double(forest.mask.evaluations), benchmark::Counter::kAvgIterations);
    state.counters["plain_ms"] = benchmark::Counter(plain * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = plain > 0 ? raster / plain : 0;
}

}  // namespace

BENCHMARK(BM_RasterizeForest)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK_MAIN();
