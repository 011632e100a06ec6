// applyLook over a million cardels, a camera in the middle of the field
// culling about half of them and both shadow parts placed towards a light,
// beside a plain loop that reads and writes every vertex of the same mesh
// with one 4x3 transform. Both start each pass from the same built mesh,
// copied back into storage kept between passes, outside the times taken.
// applyLook closes up the faces of a mesh this size on a second thread; the
// plain loop runs on one.
#include "cardels/look/core/ApplyLook.h"
#include "cardels/object/core/BuildMesh.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <utility>

namespace {

constexpr int kSide = 1000;  // cardels per row and rows, 3 units apart
constexpr float kSpacing = 3.0f;

struct Field {
    std::vector<TCardel> records;
    Mesh mesh;
};

// The built mesh of the field for P planes and S segments, made once.
const Field& BuiltField(int P, int S) {
    static std::map<std::pair<int, int>, Field> fields;
    auto [it, fresh] = fields.try_emplace({P, S});
    if (!fresh) return it->second;
    CardelStore store;
    CardelRandom rng(7);
    for (int i = 0; i < kSide * kSide; ++i)
        store.append(makeCardel({float(i % kSide) * kSpacing, float(i / kSide) * kSpacing, 0}, 20, 30, 1, rng));
    BuildParams params;
    params.cardels = P - 1;
    params.tesselate = S - 1;
    params.random.rotate_apply = true;  // every cardel on its own heading
    TCardelsLayout layout;
    BuildMesh(store, params, {}, rng, it->second.mesh, layout);
    it->second.records = store.all();
    return it->second;
}

// A camera standing in the middle of the field looking level along +X, a
// 120 degree view reaching the far edge, its apex 500 units back: it sees
// the right half of every row and a little behind it.
LookInput Pass(int P, int S) {
    const float mid = kSide * kSpacing / 2;
    LookInput in;
    in.targetTM = Matrix3({0, -1, 0}, {0, 0, 1}, {-1, 0, 0}, {mid, mid, 10});
    in.targetIsCamera = true;
    in.fov = 2.0943952f;
    in.limit = true;
    in.farDist = mid;
    in.backOffset = 500;
    in.lightTM = Matrix3({1, 0, 0}, {0, 1, 0}, {0.5f, 0.3f, -1}, {0, 0, 0});
    in.vshadow = in.hshadow = true;
    in.stateTM = TransMatrix({0.5f, -0.25f, 0});  // the node sits a little off the origin
    in.planes = P;
    in.segments = S;
    in.pivot = 0.5f;
    return in;
}

// Copies the built mesh back into storage that outlives the passes, so no
// pass pays for fresh pages.
void Restore(Mesh& work, const Mesh& built) {
    work.verts.assign(built.verts.begin(), built.verts.end());
    work.faces.assign(built.faces.begin(), built.faces.end());
    work.tvFace.assign(built.tvFace.begin(), built.tvFace.end());
    work.faceSel = built.faceSel;
}

// The ceiling: every vertex of the mesh read, transformed by one 4x3 matrix
// and written back.
void PlainTransform(Mesh& work) {
    const Matrix3 M = RotateZMatrix(0.3f) * TransMatrix({1, 2, 3});
    Point3* v = work.verts.data();
    const size_t n = work.verts.size();
    for (size_t k = 0; k < n; ++k) {
        const float x = v[k].x, y = v[k].y, z = v[k].z;
        v[k].x = x * M.rows[0].x + y * M.rows[1].x + z * M.rows[2].x + M.rows[3].x;
        v[k].y = x * M.rows[0].y + y * M.rows[1].y + z * M.rows[2].y + M.rows[3].y;
        v[k].z = x * M.rows[0].z + y * M.rows[1].z + z * M.rows[2].z + M.rows[3].z;
    }
    benchmark::DoNotOptimize(work.verts.data());
    benchmark::ClobberMemory();
}

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Each iteration times applyLook and then the plain loop on the same built
// mesh, so that both see the same machine: a load that comes and goes during
// the run weighs on both sides of the ratio alike. The iteration's time is
// applyLook's; `plain_ms` is the plain loop's mean and `ratio` the quotient
// of the two sums.
void BM_ApplyLook(benchmark::State& state) {
    const int P = int(state.range(0)), S = int(state.range(1));
    const Field& field = BuiltField(P, S);
    const LookInput in = Pass(P, S);
    Mesh work;
    work.tVerts = field.mesh.tVerts;
    LookResult r;
    double look = 0, plain = 0;
    for (auto _ : state) {
        Restore(work, field.mesh);
        auto t0 = std::chrono::steady_clock::now();
        r = applyLook(work, field.records, in);
        benchmark::DoNotOptimize(work.verts.data());
        benchmark::ClobberMemory();
        const double lookSeconds = Seconds(t0);
        Restore(work, field.mesh);
        t0 = std::chrono::steady_clock::now();
        PlainTransform(work);
        plain += Seconds(t0);
        look += lookSeconds;
        state.SetIterationTime(lookSeconds);
    }
    if (!r.applied) state.SkipWithError("the built mesh was refused");
    state.counters["culled%"] = 100.0 * r.culled / std::max(r.cardels, 1);
    state.counters["cardels/s"] = benchmark::Counter(double(r.cardels), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["plain_ms"] = benchmark::Counter(plain * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = plain > 0 ? look / plain : 0;
}

}  // namespace

// Arguments: P (planes per cardel), S (segments per side).
BENCHMARK(BM_ApplyLook)->Args({1, 1})->Args({2, 4})->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK_MAIN();
