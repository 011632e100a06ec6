// seatCardels: half a million cardels (one plane, tesselate 0) at random
// places on a 1000 x 1000-quad terrain (2,000,000 faces), beside its
// ceiling: the heights under the same pivots handed to heightsAt at once and
// one plain pass adding a lift to every vertex. The ratio is printed last.
#include "cardels/object/core/BuildMesh.h"
#include "cardels/surf/core/InternalErrors.h"
#include "cardels/surf/core/SeatCardels.h"
#include "cardels/surf/core/SurfaceAnalysis.h"
#include "cardels/tests/surface_meshes.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kCardels = 500'000;
constexpr int kQuads = 1000;
constexpr float kSize = 10000.0f;
const CardelMeshLayout kLayout = CardelMeshLayout::FromParams(0, 0);

// The analysis is built from the mesh's address, so the mesh is a static declared before it: it is
// complete when the build reads it and keeps its place for the whole run.
const SurfaceAnalysis& Terrain() {
    static const Mesh mesh = heightField(kQuads, kQuads, 0, 0, kSize, kSize, bumps);
    static const SurfaceAnalysis a = SurfaceAnalysis::build(&mesh, &mesh, Matrix3());
    return a;
}

// The cardels' mesh as the object builds it, turned every way.
const Mesh& Cardels() {
    // Built on the first call only and from fixed seeds, so both benchmarks start from the same
    // cardels.
    static const Mesh mesh = [] {
        CardelStore store;
        CardelRandom rng(5);
        PointSampler place(3);
        for (int i = 0; i < kCardels; ++i)
            store.append(makeCardel({place.uniform(0, kSize), place.uniform(0, kSize), 0}, 20, 30, 1, rng));
        BuildParams p;
        p.random.rotate_apply = true;
        Mesh m;
        TCardelsLayout layout;
        BuildMesh(store, p, {}, rng, m, layout);
        return m;
    }();
    return mesh;
}

void BM_SeatCardels(benchmark::State& state) {
    const SurfaceAnalysis& terrain = Terrain();
    // A copy, because the loop writes to the vertices and the shared mesh must stay as built for
    // the other benchmark.
    Mesh mesh = Cardels();
    StderrInternalErrors errors;
    for (auto _ : state) {
        // The mesh is not put back between iterations: from the second one on the cardels have
        // already been seated, and the count must still come to kCardels.
        const int moved = seatCardels(mesh.verts.data(), mesh.verts.size(), mesh.getNumFaces(), kLayout, 50, Matrix3(),
                                      terrain, errors);
        if (moved != kCardels) state.SkipWithError("a cardel over the terrain stayed");
        benchmark::ClobberMemory();
    }
    state.counters["cardels/s"] = benchmark::Counter(double(kCardels), benchmark::Counter::kIsIterationInvariantRate);
}

// The ceiling: the lookups alone, with the pivots known beforehand, and the
// vertices lifted by a plain loop.
void BM_LookupsAndLift(benchmark::State& state) {
    const SurfaceAnalysis& terrain = Terrain();
    Mesh mesh = Cardels();
    const int64_t V = kLayout.verticesPerCardel();
    std::vector<Point2> pivots(kCardels);
    for (int k = 0; k < kCardels; ++k) {
        const Point3& a = mesh.verts[size_t(k * V)];
        const Point3& b = mesh.verts[size_t(k * V + kLayout.secondLowerCorner())];
        // The pivot is the midpoint of two lower corners: x of 10 and 30 give 20. The loop below
        // changes z alone, so pivots worked out once hold for every iteration.
        pivots[size_t(k)] = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    }
    std::vector<SurfaceAnalysis::Height> heights(kCardels);
    for (auto _ : state) {
        terrain.heightsAt(pivots.data(), pivots.size(), heights.data());
        Point3* v = mesh.verts.data();
        for (int k = 0; k < kCardels; ++k) {
            // Read before the inner loop moves the first vertex, so all V vertices rise by the
            // same amount. With a height of 12 and z at 0 the lift is 12; the next iteration finds
            // about 0 but does the same additions.
            const float lift = heights[size_t(k)].z - v->z;
            // Leaves v on the next cardel's first vertex.
            for (int64_t i = 0; i < V; ++i) (v++)->z += lift;
        }
        benchmark::ClobberMemory();
    }
    state.counters["cardels/s"] = benchmark::Counter(double(kCardels), benchmark::Counter::kIsIterationInvariantRate);
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregate rows are passed over, and with repetitions the last run of a function replaces
        // the earlier ones.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) seconds_[r.run_name.function_name] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A benchmark that was filtered out reads as 0 here, and then no ratio is printed.
        const double seat = seconds_["BM_SeatCardels"], ceiling = seconds_["BM_LookupsAndLift"];
        if (seat > 0 && ceiling > 0)
            std::printf("%-60s %6.2f\n", "seatCardels / lookups and lift alone, time", seat / ceiling);
    }

private:
    // Processor time per iteration by function name, in the unit the benchmark is registered with;
    // both must use the same one for the ratio to hold.
    std::map<std::string, double> seconds_;
};

}  // namespace

BENCHMARK(BM_SeatCardels)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LookupsAndLift)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
