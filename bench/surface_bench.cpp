// The surface analysis on a 1000 x 1000-quad terrain (2,000,000 faces):
// heightAt at a million random points beside Embree's rtcIntersect1 rays
// cast straight down through the same points, and the analysis build beside
// Embree's BVH build on one thread. A plain lookup in a regular height array
// at the same points is the ceiling of any lookup. Ratios are printed last.
#include "embree_surface.h"
#include "surf/SurfaceAnalysis.h"
#include "surface_meshes.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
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

const std::vector<Point2>& Points() {
    static const std::vector<Point2> points = [] {
        std::vector<Point2> p(kPoints);
        PointSampler rng(11);
        for (Point2& q : p) q = {rng.uniform(0, kSize), rng.uniform(0, kSize)};
        return p;
    }();
    return points;
}

const SurfaceAnalysis& Analysis() {
    static const SurfaceAnalysis a = SurfaceAnalysis::build(&Terrain(), &Terrain(), Matrix3());
    return a;
}

EmbreeSurface& Embree() {
    static EmbreeSurface e(Terrain());
    return e;
}

void BM_HeightAt(benchmark::State& state) {
    const SurfaceAnalysis& a = Analysis();
    const std::vector<Point2>& points = Points();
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
        if (found != kPoints) state.SkipWithError("a point inside the terrain missed");
    }
    state.counters["points/s"] = benchmark::Counter(double(kPoints), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_EmbreeRayDown(benchmark::State& state) {
    const EmbreeSurface& e = Embree();
    const std::vector<Point2>& points = Points();
    for (auto _ : state) {
        float sum = 0;
        for (const Point2& p : points) {
            EmbreeSurface::Hit hit{};
            if (e.down(p.x, p.y, hit)) sum += hit.z + hit.ng.z;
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
    const std::vector<Point2>& points = Points();
    const float scale = kQuads / kSize;
    for (auto _ : state) {
        float sum = 0;
        for (const Point2& p : points) sum += heights[size_t(int(p.y * scale)) * kQuads + size_t(int(p.x * scale))];
        benchmark::DoNotOptimize(sum);
    }
    state.counters["points/s"] = benchmark::Counter(double(kPoints), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_AnalysisBuild(benchmark::State& state) {
    const Mesh& terrain = Terrain();
    for (auto _ : state) {
        SurfaceAnalysis a = SurfaceAnalysis::build(&terrain, &terrain, Matrix3());
        benchmark::DoNotOptimize(a.heads.get());
    }
    state.counters["faces/s"] =
        benchmark::Counter(double(terrain.getNumFaces()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_EmbreeBuild(benchmark::State& state) {
    EmbreeSurface& e = Embree();
    for (auto _ : state) e.commit();
    state.counters["faces/s"] =
        benchmark::Counter(double(Terrain().getNumFaces()), benchmark::Counter::kIsIterationInvariantRate);
}

// Keeps each run's processor time per iteration so that the ratios can be
// printed; on a shared machine it is steadier than the time on the clock.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) seconds[r.run_name.function_name] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        ratio("heightAt vs Embree rtcIntersect1 (target >= 5x)", "BM_EmbreeRayDown", "BM_HeightAt");
        ratio("plain array read vs heightAt", "BM_HeightAt", "BM_PlainGridRead");
        ratio("analysis build time / Embree BVH build time (target <= 2)", "BM_AnalysisBuild", "BM_EmbreeBuild");
    }

private:
    // How many times faster `fast` is than `slow`.
    void ratio(const char* what, const char* slow, const char* fast) {
        if (seconds.count(slow) && seconds.count(fast) && seconds[fast] > 0)
            std::printf("%-60s %6.2f\n", what, seconds[slow] / seconds[fast]);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

BENCHMARK(BM_HeightAt)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EmbreeRayDown)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainGridRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_AnalysisBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EmbreeBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
