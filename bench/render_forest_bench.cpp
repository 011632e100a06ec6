// The example forest rendered at 1280 x 720 through Camera01, one ray per
// pixel, with the sun's card shadows: whole renders (set-up of the meshes and
// ray scenes, shading, shadows, transparency) and the traced pixels alone,
// each reporting rays per second. Beside them, the ceiling: the same primary
// rays over the same ray scene, answered with the nearest surface and
// nothing shaded. The scene is examples/forest_scene.lua, loaded once through
// the stand-in host with the build's plug-ins.
#include "hostapp/render/RenderWorld.h"
#include "hostapp/render/Renderer.h"
#include "hostapp/render/core/CameraRays.h"
#include "hostapp/render/core/ParallelTiles.h"
#include "hostapp/scene/SceneRender.h"
#include "hostapp/script/LuaHost.h"
#include "hostapp/session/Session.h"
#include "shared/host/CameraObject.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kCamera = "Camera01";

host::RenderSettings Settings() {
    host::RenderSettings s;
    s.camera = kCamera;
    s.width = kWidth;
    s.height = kHeight;
    s.progress = false;
    return s;
}

void BM_RenderForest(benchmark::State& state) {
    double traced = 0;
    long long rays = 0;
    for (auto _ : state) {
        Image image;
        std::string error;
        host::RenderStats stats;
        if (!host::RenderScene(Settings(), image, error, &stats)) {
            state.SkipWithError(error.c_str());
            return;
        }
        traced += stats.traceSeconds;
        rays += stats.primaryRays;
    }
    state.counters["rays/s"] = benchmark::Counter(double(rays), benchmark::Counter::kIsRate);
    state.counters["traced rays/s"] = benchmark::Counter(traced > 0 ? double(rays) / traced : 0);
}

// The ceiling: the nearest surface under every pixel, on as many threads as
// the render, in a world built once with the render's brackets around it.
void BM_PrimaryHitsOnly(benchmark::State& state) {
    Interface* ip = GetCOREInterface();
    const TimeValue t = ip->GetTime();
    INode* camNode = ip->GetINodeByName(kCamera);
    auto* cam = camNode ? dynamic_cast<CameraObject*>(camNode->EvalWorldState(t).obj) : nullptr;
    if (!cam) {
        state.SkipWithError("the forest has no camera Camera01");
        return;
    }
    Interval iv = FOREVER;
    const float fov = cam->GetFOV(t, iv);
    Matrix3 camTM = camNode->GetObjTMAfterWSM(t);
    for (int r = 0; r < 3; ++r) camTM.SetRow(r, Normalize(camTM.GetRow(r)));
    const CameraRays rays(camTM, fov, kWidth, kHeight);

    host::SceneRenderBegin(t);
    host::RenderWorld world;
    std::string error;
    const bool built = world.Build(t, false, error);
    host::SceneRenderEnd(t);
    if (!built) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::atomic<long long> hits{0};
    for (auto _ : state) {
        parallelTiles(kWidth, kHeight, 0, [&](int x0, int y0, int x1, int y1) {
            long long found = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    found += world.FirstSeen(rays.origin(), rays.direction(float(x) + 0.5f, float(y) + 0.5f)).found;
            hits += found;
        });
    }
    state.counters["rays/s"] =
        benchmark::Counter(double(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["hit fraction"] =
        benchmark::Counter(double(hits) / (double(kWidth) * kHeight * double(state.iterations())));
}

BENCHMARK(BM_RenderForest)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_PrimaryHitsOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    host::Startup(CARDELS_PLUGIN_DIR);
    {
        host::LuaHost lua;
        const std::string load = std::string("assert(loadfile('") + CARDELS_SOURCE_DIR +
                                 "/examples/forest_scene.lua'))('" + CARDELS_EXAMPLE_ASSETS + "')";
        if (!lua.RunString(load, "forest")) {
            std::fprintf(stderr, "the forest scene failed: %s\n", lua.error().c_str());
            host::Shutdown();
            return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    host::Shutdown();
    return 0;
}
