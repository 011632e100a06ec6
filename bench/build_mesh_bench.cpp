// BuildMesh of a million cardels with every random option on, beside a plain
// loop that writes arrays of the same shape and takes one sine/cosine pair per
// cardel. Both rebuild into the same storage pass after pass, as repeated
// evaluations of one object do.
#include "cardels/object/core/BuildMesh.h"
#include "shared/CardelMeshLayout.h"
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kCardels = 1'000'000;

CardelStore& Store() {
    static CardelStore store = [] {
        CardelStore s;
        CardelRandom rng(7);
        for (int i = 0; i < kCardels; ++i)
            s.append(makeCardel({float(i % 1000) * 3, float(i / 1000) * 3, 0}, 20, 30, 1 + i % 3, rng));
        return s;
    }();
    return store;
}

BuildParams AllOptions(int cardels, int tesselate) {
    BuildParams p;
    p.cardels = cardels;
    p.tesselate = tesselate;
    RandomParams& r = p.random;
    r.rotate_apply = r.scale_apply = r.material_apply = r.mirror = true;
    r.scalexmin = 60;
    r.scalexmax = 140;
    r.scalezmin = 80;
    r.scalezmax = 120;
    r.matn1 = 1;
    r.matn2 = 3;
    r.tintmin = 10;
    r.tintmax = 60;
    r.tintcolor2 = {0.6f, 0.9f, 0.4f};
    p.autosize = {true, 100.0f, {{true, 25, 35}, {false, 0, 0}, {true, 15, 40}}};
    return p;
}

void BM_BuildMesh(benchmark::State& state) {
    CardelStore& store = Store();
    const BuildParams params = AllOptions(int(state.range(0)) - 1, int(state.range(1)) - 1);
    Mesh mesh;
    TCardelsLayout layout;
    CardelRandom rng;
    BuildMesh(store, params, {}, rng, mesh, layout);  // the first build pays for fresh pages
    for (auto _ : state) {
        BuildMesh(store, params, {}, rng, mesh, layout);
        benchmark::DoNotOptimize(mesh.verts.data());
        benchmark::ClobberMemory();
    }
    state.counters["cardels/s"] = benchmark::Counter(double(kCardels), benchmark::Counter::kIsIterationInvariantRate);
}

// The ceiling: the same counts written into arrays of the same shape, one
// sinf/cosf pair per cardel, no attributes and no layout logic.
void BM_PlainWriter(benchmark::State& state) {
    const CardelMeshLayout L{int(state.range(0)), int(state.range(1))};
    const int64_t vpc = L.verticesPerCardel(), fpc = L.facesPerCardel();
    std::vector<Point3> verts(size_t(kCardels * vpc));
    std::vector<Face> faces(size_t(kCardels * fpc));
    std::vector<TVFace> tv(size_t(kCardels * fpc));
    const CardelStore& store = Store();
    for (auto _ : state) {
        Point3* v = verts.data();
        Face* f = faces.data();
        TVFace* t = tv.data();
        for (int i = 0; i < kCardels; ++i) {
            const TCardel& c = *store.get(i);
            // Angles spread as the random rotation spreads them, not one
            // repeated value that the sine's branches would learn.
            const float angle = c.rotation + c.seed * 0.0002f;
            const float s = std::sin(angle), co = std::cos(angle);
            for (int64_t k = 0; k < vpc; ++k) *v++ = Point3(c.pos.x + s * float(k), c.pos.y + co, c.pos.z);
            const DWORD base = DWORD(i * vpc);
            for (int64_t k = 0; k < fpc; ++k) {
                f->setVerts(base, base + 1, base + 2);
                f->smGroup = 0;
                f->flags = 3;
                ++f;
                t->setTVerts(0, 1, 2);
                ++t;
            }
        }
        benchmark::DoNotOptimize(verts.data());
        benchmark::ClobberMemory();
    }
    state.counters["cardels/s"] = benchmark::Counter(double(kCardels), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// Arguments: P (planes per cardel), S (segments per side).
BENCHMARK(BM_BuildMesh)->Args({1, 1})->Args({2, 4})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainWriter)->Args({1, 1})->Args({2, 4})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
