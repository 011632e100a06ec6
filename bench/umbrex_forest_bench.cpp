// Umbrex over the example forest (examples/forest_scene.lua, 100,000
// cardels on a terrain, the sun's map 4096 pixels): the whole update of the
// sun's Umbrex generator (the standard pass over the terrain and every
// cardel drawn as a cut-out card) beside the host's standard shadow map
// over the same scene, once with the cardels rendered into it as ordinary
// geometry and once without them (the pass Umbrex runs inside its update).
// Then whole renders at 1280 x 720 with the sun's shadows by Umbrex and by
// ray tracing. Run with repetitions and random interleaving, and read the
// medians:
//
//   umbrex_forest_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//                       --benchmark_report_aggregates_only=true
#include "hostapp/render/RenderWorld.h"
#include "hostapp/render/Renderer.h"
#include "hostapp/scene/SceneRender.h"
#include "hostapp/script/LuaHost.h"
#include "hostapp/session/Session.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/LightObject.h"
#include "shared/host/ParamBlock2.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {
constexpr const char* kSun = "Sun";

bool RunLua(const std::string& code) {
    host::LuaHost lua;
    if (lua.RunString(code, "bench")) return true;
    std::fprintf(stderr, "%s\n", lua.error().c_str());
    return false;
}

// The sun's shadows as the example sets them, by Umbrex or by another type.
bool SunShadows(const char* type) {
    std::string code = std::string("local sun = host.getNode('Sun'); sun.shadowType = '") + type + "'\n";
    if (std::string(type) == "Umbrex") code += "sun.shadow.size = 4096; sun.shadow.sample = 1\n";
    if (std::string(type) == "Shadow Map") code += "sun.shadow.mapSize = 4096; sun.shadow.sampleRange = 1\n";
    return RunLua(code);
}

class NoProgress : public RendContext {
public:
    bool Progress(int, int) const override { return true; }
};

// A world of the forest built once, with the sun's generator of `type`;
// each iteration updates that generator as a render does.
void UpdateSun(benchmark::State& state, const char* type, bool cardelsCast) {
    if (!SunShadows(type)) return state.SkipWithError("cannot set the sun's shadows");
    INode* forest = GetCOREInterface()->GetINodeByName("Forest");
    forest->SetCastShadows(cardelsCast);
    // The world's render meshes are the objects' render-time meshes: they
    // live until the render ends, so the render is held open over the loop.
    host::SceneRenderBegin(0);
    {
        host::RenderWorld world;
        std::string error;
        NoProgress rc;
        if (!world.Build(0, true, error)) state.SkipWithError(error.c_str());
        else
            for (auto _ : state) {
                if (!world.UpdateShadows(rc, error)) {
                    state.SkipWithError(error.c_str());
                    break;
                }
            }
    }
    host::SceneRenderEnd(0);
    forest->SetCastShadows(TRUE);
}

void BM_UmbrexUpdate(benchmark::State& state) { UpdateSun(state, "Umbrex", true); }
void BM_StandardMapWholeScene(benchmark::State& state) { UpdateSun(state, "Shadow Map", true); }
void BM_StandardMapWithoutCardels(benchmark::State& state) { UpdateSun(state, "Shadow Map", false); }

void Render(benchmark::State& state, const char* type) {
    if (!SunShadows(type)) return state.SkipWithError("cannot set the sun's shadows");
    host::RenderSettings s;
    s.camera = "Camera01";
    s.width = 1280;
    s.height = 720;
    s.progress = false;
    double shadows = 0;
    for (auto _ : state) {
        Image image;
        std::string error;
        host::RenderStats stats;
        if (!host::RenderScene(s, image, error, &stats)) return state.SkipWithError(error.c_str());
        shadows += stats.shadowSeconds;
    }
    state.counters["shadow s"] = benchmark::Counter(shadows / double(state.iterations()));
}

void BM_RenderUmbrex(benchmark::State& state) { Render(state, "Umbrex"); }
void BM_RenderRayTraced(benchmark::State& state) { Render(state, "Ray Traced"); }

BENCHMARK(BM_UmbrexUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_StandardMapWholeScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_StandardMapWithoutCardels)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_RenderUmbrex)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_RenderRayTraced)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    host::Startup(CARDELS_PLUGIN_DIR);
    const std::string load = std::string("assert(loadfile('") + CARDELS_SOURCE_DIR +
                             "/examples/forest_scene.lua'))('" + CARDELS_EXAMPLE_ASSETS + "')";
    if (!RunLua(load)) {
        host::Shutdown();
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    host::Shutdown();
    return 0;
}
