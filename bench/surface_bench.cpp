// The surface analysis on a 1000 x 1000-quad terrain (2,000,000 faces):
// heightAt at a million random points beside Embree's rtcIntersect1 rays
// cast straight down through the same points, and the analysis build beside
// Embree's BVH build on one thread; heightsAt, the same lookups handed over
// all at once, runs beside them too. A plain read of a regular height array
// at the same points is the ceiling of any lookup. The argument says how the
// terrain is placed and kept: 0 as it is, its quads lining up with the
// grid's cells, so that the analysis keeps it as a height field; 1 turned by
// 0.3 radians, so that each face covers several cells and the cell lists
// hold indices; 2 as it is but kept in lists (of copies), height field not
// allowed. Ratios are printed last.
#include "cardels/surf/core/SurfaceAnalysis.h"
#include "cardels/tests/surface_meshes.h"
#include "surface_rays.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kQuads = 1000;
constexpr float kSize = 10000.0f;
constexpr int kPoints = 1'000'000;

const Mesh& Terrain() {
    static const Mesh mesh = heightField(kQuads, kQuads, 0, 0, kSize, kSize, bumps);
    return mesh;
}

enum : int64_t { kAsHeightField, kTurned, kAsLists };

Matrix3 Placement(int64_t kept) { return kept == kTurned ? RotateZMatrix(0.3f) : Matrix3(); }
int64_t Turned(int64_t kept) { return kept == kTurned; }

// Random points over the terrain, in the world.
const std::vector<Point2>& Points(int64_t kept) {
    static std::map<int64_t, std::vector<Point2>> points;
    std::vector<Point2>& p = points[Turned(kept)];
    if (p.empty()) {
        PointSampler rng(11);
        const Matrix3 tm = Placement(kept);
        for (int i = 0; i < kPoints; ++i) {
            const Point3 q = Point3(rng.uniform(0, kSize), rng.uniform(0, kSize), 0) * tm;
            p.push_back({q.x, q.y});
        }
    }
    return p;
}

SurfaceAnalysis Build(int64_t kept) {
    return SurfaceAnalysis::build(&Terrain(), &Terrain(), Placement(kept), nullptr, kept != kAsLists);
}

const SurfaceAnalysis& Analysis(int64_t kept) {
    static std::map<int64_t, SurfaceAnalysis> analyses;
    auto it = analyses.find(kept);
    if (it == analyses.end()) it = analyses.emplace(kept, Build(kept)).first;
    return it->second;
}

// The terrain in the world, as the ray tracer takes it.
const Mesh& World(int64_t kept) {
    static std::map<int64_t, Mesh> worlds;
    Mesh& w = worlds[Turned(kept)];
    if (w.verts.empty()) {
        w = Terrain();
        const Matrix3 tm = Placement(kept);
        for (Point3& p : w.verts) p = p * tm;
    }
    return w;
}

// Embree on the calling thread alone, as the analysis builds.
constexpr const char* kOneThread = "threads=1";

const RayScene& Embree(int64_t kept) {
    static std::map<int64_t, std::unique_ptr<RayScene>> scenes;
    std::unique_ptr<RayScene>& e = scenes[Turned(kept)];
    if (!e) {
        e = std::make_unique<RayScene>(kOneThread);
        addSurface(*e, World(kept));
        e->commit();
    }
    return *e;
}

float Top(int64_t kept) { return World(kept).getBoundingBox().pmax.z + 1; }

void BM_HeightAt(benchmark::State& state) {
    const SurfaceAnalysis& a = Analysis(state.range(0));
    const std::vector<Point2>& points = Points(state.range(0));
    for (auto _ : state) {
        float sum = 0;
        int found = 0;
        for (const Point2& p : points) {
            float z;
            Point3 n;
            if (a.heightAt(p.x, p.y, z, n)) {
                sum += z + n.z;
                ++found;
            }
        }
        benchmark::DoNotOptimize(sum);
        if (found != kPoints) state.SkipWithError("a point over the terrain missed");
    }
    state.counters["points/s"] = benchmark::Counter(double(kPoints), benchmark::Counter::kIsIterationInvariantRate);
}

// The same points handed over all at once: the lookups of later points
// overlap their reads of memory with the tests of earlier ones.
void BM_HeightsAt(benchmark::State& state) {
    const SurfaceAnalysis& a = Analysis(state.range(0));
    const std::vector<Point2>& points = Points(state.range(0));
    std::vector<SurfaceAnalysis::Height> heights(points.size());
    for (auto _ : state) {
        a.heightsAt(points.data(), points.size(), heights.data());
        float sum = 0;
        int found = 0;
        for (const SurfaceAnalysis::Height& h : heights) {
            sum += h.z + h.normal.z;
            found += h.found;
        }
        benchmark::DoNotOptimize(sum);
        if (found != kPoints) state.SkipWithError("a point over the terrain missed");
    }
    state.counters["points/s"] = benchmark::Counter(double(kPoints), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_EmbreeRayDown(benchmark::State& state) {
    const RayScene& e = Embree(state.range(0));
    const std::vector<Point2>& points = Points(state.range(0));
    const float top = Top(state.range(0));
    for (auto _ : state) {
        float sum = 0;
        for (const Point2& p : points) {
            const DownwardHit hit = castDown(e, p.x, p.y, top);
            if (hit.found) sum += hit.z + hit.normal.z;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["points/s"] = benchmark::Counter(double(kPoints), benchmark::Counter::kIsIterationInvariantRate);
}

// The ceiling: one height per quad in a plain array, read at the same points.
void BM_PlainGridRead(benchmark::State& state) {
    std::vector<float> heights(size_t(kQuads) * kQuads);
    for (int j = 0; j < kQuads; ++j)
        for (int i = 0; i < kQuads; ++i) heights[size_t(j) * kQuads + i] = bumps(float(i), float(j));
    const std::vector<Point2>& points = Points(0);
    const float scale = kQuads / kSize;
    for (auto _ : state) {
        float sum = 0;
        for (const Point2& p : points) sum += heights[size_t(int(p.y * scale)) * kQuads + size_t(int(p.x * scale))];
        benchmark::DoNotOptimize(sum);
    }
    state.counters["points/s"] = benchmark::Counter(double(kPoints), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_AnalysisBuild(benchmark::State& state) {
    for (auto _ : state) {
        SurfaceAnalysis a = Build(state.range(0));
        benchmark::DoNotOptimize(a);
    }
    state.counters["faces/s"] =
        benchmark::Counter(double(Terrain().getNumFaces()), benchmark::Counter::kIsIterationInvariantRate);
}

// The BVH build alone: making the device, copying the mesh in and freeing
// the scene are left out.
void BM_EmbreeBuild(benchmark::State& state) {
    const Mesh& world = World(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<RayScene>(kOneThread);
        addSurface(*e, world);
        state.ResumeTiming();
        e->commit();
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    state.counters["faces/s"] =
        benchmark::Counter(double(Terrain().getNumFaces()), benchmark::Counter::kIsIterationInvariantRate);
}

// Keeps each run's processor time per iteration so that the ratios can be
// printed; on a shared machine it is steadier than the time on the clock.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                seconds_[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* arg : {"0", "1", "2"}) {
            const char* placings[] = {", as it is (height field)", ", turned (lists of indices)",
                                      ", as it is in lists (of copies)"};
            const std::string placed = placings[arg[0] - '0'];
            ratio("heightAt / Embree rtcIntersect1 rate" + placed + " (target >= 5)", "BM_EmbreeRayDown", "BM_HeightAt",
                  arg, arg);
            ratio("heightsAt (all points at once) / Embree rtcIntersect1 rate" + placed, "BM_EmbreeRayDown",
                  "BM_HeightsAt", arg, arg);
            ratio("analysis build / Embree BVH build time" + placed + " (target <= 2)", "BM_AnalysisBuild",
                  "BM_EmbreeBuild", arg, arg);
        }
        ratio("plain array read / heightAt rate", "BM_HeightAt", "BM_PlainGridRead", "0", "0");
    }

private:
    // How many times longer `a` takes than `b`.
    void ratio(const std::string& what, const std::string& a, const std::string& b, const char* argA,
               const char* argB) {
        const auto ta = seconds_.find(a + "/" + argA), tb = seconds_.find(b + "/" + argB);
        if (ta != seconds_.end() && tb != seconds_.end() && tb->second > 0)
            std::printf("%-80s %6.2f\n", what.c_str(), ta->second / tb->second);
    }
    std::map<std::string, double> seconds_;
};

}  // namespace

// Each pair to compare runs side by side, so that the load of a shared
// machine weighs on both alike.
#define CARDELS_PAIR(a, b, arg)                                          \
    BENCHMARK(a)->Arg(arg)->Unit(benchmark::kMillisecond)->MinTime(2.0); \
    BENCHMARK(b)->Arg(arg)->Unit(benchmark::kMillisecond)->MinTime(2.0)
CARDELS_PAIR(BM_HeightAt, BM_EmbreeRayDown, 0);
BENCHMARK(BM_HeightsAt)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainGridRead)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
CARDELS_PAIR(BM_AnalysisBuild, BM_EmbreeBuild, 0);
CARDELS_PAIR(BM_HeightAt, BM_EmbreeRayDown, 1);
BENCHMARK(BM_HeightsAt)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
CARDELS_PAIR(BM_AnalysisBuild, BM_EmbreeBuild, 1);
CARDELS_PAIR(BM_HeightAt, BM_EmbreeRayDown, 2);
BENCHMARK(BM_HeightsAt)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
CARDELS_PAIR(BM_AnalysisBuild, BM_EmbreeBuild, 2);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
