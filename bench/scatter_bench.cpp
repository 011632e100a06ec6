// scatterOverSurface: about a million cardels over a 1000 x 1000-quad
// terrain (2,000,000 faces) with slope and altitude rules, beside its
// ceiling in the same run: as many points uniformly at random over the same
// faces by area (the faces' areas summed, a point's face found by its share
// of the sum through a guide table, the point drawn in the face), on as many
// threads.
// - BM_Scatter/T, BM_UniformByArea/T: on T threads (1, 2), by the wall
//   clock, the calling thread's processor time (on two free cores the wall
//   clock would come close to it) and all threads' processor time;
// - BM_BuildAnalysis: the surface analysis the scatter reads, for scale. It
//   is no part of a scatter: the Surf modifier's cache keeps it per surface.
// Every benchmark runs several times, interleaved with the others; the
// ratios printed last are of the medians.
#include "cardels/scatter/core/ScatterOverSurface.h"
#include "cardels/scatter/core/ScatterThreads.h"
#include "cardels/surf/core/SurfaceAnalysis.h"
#include "cardels/tests/surface_meshes.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kQuads = 1000;

// The processor time of all the process's threads: on a machine shared with
// other work, the wall clock counts the others' turns too.
double ProcessSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
constexpr float kSize = 10000.0f;

const Mesh& TerrainMesh() {
    static const Mesh mesh = heightField(kQuads, kQuads, 0, 0, kSize, kSize, bumps);
    return mesh;
}

const SurfaceAnalysis& Terrain() {
    static const SurfaceAnalysis a = SurfaceAnalysis::build(&TerrainMesh(), &TerrainMesh(), Matrix3());
    return a;
}

// Trees on the gentler slopes below the tree line, kept off the valley floors.
ScatterRules Forest() {
    ScatterRules rules;
    rules.seed = 1;
    ScatterLayer trees;
    trees.spacing = 7.4f;
    trees.slope = {0, 30};
    trees.altitude = {-12, 10};
    trees.width = {15, 25};
    trees.height = {20, 35};
    rules.layers = {trees};
    return rules;
}

ScatterResult ScatterForest(int threads) {
    ScatterOptions options;
    options.threads = threads;
    options.maxCount = 2'000'000;
    return scatterOverSurface({TerrainMesh(), Matrix3(), Terrain()}, Forest(), options);
}

// How many cardels the scatter lays: the ceiling draws as many points.
size_t Laid() {
    static const size_t n = ScatterForest(0).cardels.size();
    return n;
}

void BM_Scatter(benchmark::State& state) {
    const int threads = int(state.range(0));
    Terrain();
    double processor = 0;
    for (auto _ : state) {
        const double start = ProcessSeconds();
        const ScatterResult r = ScatterForest(threads);
        processor += ProcessSeconds() - start;
        if (r.cardels.size() != Laid()) state.SkipWithError(("laid " + std::to_string(r.cardels.size())).c_str());
        benchmark::DoNotOptimize(r.cardels.data());
    }
    state.counters["all threads' s"] = benchmark::Counter(processor, benchmark::Counter::kAvgIterations);
    state.counters["cardels/s"] = benchmark::Counter(double(Laid()), benchmark::Counter::kIsIterationInvariantRate);
}

// The ceiling: the faces' areas summed in parallel blocks, and a guide to
// the sums (entry g: the first face whose running sum passes g / G of the
// total, G one per face), so that a point finds its face in a step or two.
// Each block of points is drawn by its own generator: a number in the
// total, its face by the guide, the point uniform in the face.
struct AreaTable {
    std::vector<double> sums;  // running sums of the faces' areas
    std::vector<uint32_t> guide;
};

void UniformByArea(const Mesh& mesh, size_t count, int threads, AreaTable& t, std::vector<Point3>& out) {
    constexpr size_t kBlock = 1 << 16;
    const size_t faces = mesh.faces.size(), blocks = (faces + kBlock - 1) / kBlock;
    t.sums.resize(faces);
    std::vector<double> blockSums(blocks + 1, 0);
    auto corners = [&](size_t f, const Point3*& a, const Point3*& b, const Point3*& c) {
        a = &mesh.verts[mesh.faces[f].v[0]], b = &mesh.verts[mesh.faces[f].v[1]], c = &mesh.verts[mesh.faces[f].v[2]];
    };
    forEachSpread(threads, blocks, [&](size_t k) {
        double s = 0;
        for (size_t f = k * kBlock; f < std::min(faces, (k + 1) * kBlock); ++f) {
            const Point3 *a, *b, *c;
            corners(f, a, b, c);
            t.sums[f] = s += double(Length(CrossProd(*b - *a, *c - *a))) / 2;
        }
        blockSums[k + 1] = s;
    });
    for (size_t k = 0; k < blocks; ++k) blockSums[k + 1] += blockSums[k];
    const double total = blockSums.back(), perEntry = double(faces) / total;
    t.guide.resize(faces);
    forEachSpread(threads, blocks, [&](size_t k) {
        // Face f takes the guide's entries from where the faces before it end up to where it ends.
        double before = blockSums[k];
        for (size_t f = k * kBlock; f < std::min(faces, (k + 1) * kBlock); ++f) {
            t.sums[f] += blockSums[k];
            const size_t from = size_t(std::ceil(before * perEntry)),
                         to = std::min(faces, size_t(std::ceil(t.sums[f] * perEntry)));
            for (size_t g = from; g < to; ++g) t.guide[g] = uint32_t(f);
            before = t.sums[f];
        }
    });
    out.resize(count);
    forEachSpread(threads, (count + kBlock - 1) / kBlock, [&](size_t k) {
        PointSampler rng(k + 1);
        for (size_t i = k * kBlock; i < std::min(count, (k + 1) * kBlock); ++i) {
            const double at = double(rng.uniform(0, 1)) * total;
            size_t f = t.guide[std::min(faces - 1, size_t(at * perEntry))];
            while (f + 1 < faces && t.sums[f] <= at) ++f;
            const Point3 *a, *b, *c;
            corners(f, a, b, c);
            float u = rng.uniform(0, 1), v = rng.uniform(0, 1);
            if (u + v > 1) u = 1 - u, v = 1 - v;
            out[i] = *a + (*b - *a) * u + (*c - *a) * v;
        }
    });
}

void BM_UniformByArea(benchmark::State& state) {
    const int threads = int(state.range(0));
    const size_t count = Laid();
    AreaTable table;
    std::vector<Point3> points;
    double processor = 0;
    for (auto _ : state) {
        const double start = ProcessSeconds();
        UniformByArea(TerrainMesh(), count, threads, table, points);
        processor += ProcessSeconds() - start;
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
    state.counters["all threads' s"] = benchmark::Counter(processor, benchmark::Counter::kAvgIterations);
    state.counters["cardels/s"] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BuildAnalysis(benchmark::State& state) {
    for (auto _ : state) {
        const SurfaceAnalysis a = SurfaceAnalysis::build(&TerrainMesh(), &TerrainMesh(), Matrix3());
        benchmark::DoNotOptimize(a.columns);
    }
}

// Keeps every repetition's wall time, the calling thread's processor time
// and all threads' processor time, and prints the medians' ratios once all
// have run.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const std::string key = r.run_name.function_name + "/" + r.run_name.args;
            wall_[key].push_back(r.GetAdjustedRealTime());
            caller_[key].push_back(r.GetAdjustedCPUTime());
            if (auto it = r.counters.find("all threads' s"); it != r.counters.end())
                all_[key].push_back(it->second * 1e3);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf(
            "\nmedians of %zu interleaved runs, %zu cardels; ms: wall clock / calling thread's processor / "
            "all threads' processor\n",
            wall_["BM_Scatter/1"].size(), Laid());
        double scatter[3][3] = {}, ceiling[3][3] = {};
        for (int t : {1, 2}) {
            const std::string s = "BM_Scatter/" + std::to_string(t), u = "BM_UniformByArea/" + std::to_string(t);
            double* sc = scatter[t];
            double* ce = ceiling[t];
            sc[0] = Median(wall_, s), sc[1] = Median(caller_, s), sc[2] = Median(all_, s);
            ce[0] = Median(wall_, u), ce[1] = Median(caller_, u), ce[2] = Median(all_, u);
            std::printf(
                "%d thread(s): scatter %.0f / %.0f / %.0f, uniform by area %.0f / %.0f / %.0f: %.2fx the ceiling "
                "by the wall clock, %.2fx by the calling thread's time (target <= 8)\n",
                t, sc[0], sc[1], sc[2], ce[0], ce[1], ce[2], ce[0] > 0 ? sc[0] / ce[0] : 0,
                ce[1] > 0 ? sc[1] / ce[1] : 0);
        }
        auto faster = [](double a, double b) { return b > 0 ? a / b : 0; };
        std::printf("1 -> 2 threads, wall clock: scatter %.2fx as fast, uniform by area %.2fx\n",
                    faster(scatter[1][0], scatter[2][0]), faster(ceiling[1][0], ceiling[2][0]));
        std::printf("1 -> 2 threads, calling thread's time: scatter %.2fx as fast, uniform by area %.2fx\n",
                    faster(scatter[1][1], scatter[2][1]), faster(ceiling[1][1], ceiling[2][1]));
        std::printf("surface analysis build (not part of a scatter): %.0f ms\n", Median(wall_, "BM_BuildAnalysis/"));
    }

private:
    static double Median(std::map<std::string, std::vector<double>>& m, const std::string& key) {
        auto it = m.find(key);
        if (it == m.end() || it->second.empty()) return 0;
        std::vector<double>& v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::map<std::string, std::vector<double>> wall_, caller_, all_;
};

BENCHMARK(BM_Scatter)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);
BENCHMARK(BM_UniformByArea)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK(BM_BuildAnalysis)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    // Interleaved runs unless told otherwise: the load of a shared machine
    // weighs on every benchmark alike.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
