// The shader renderer ("mental ray") on the example forest, beside the
// scanline renderer in the same run:
// - BM_Render/R/T: whole renders at 1280 x 720 through Camera01, one ray
//   per pixel, with renderer R (0 scanline, 1 mental ray) on T threads;
//   "rays/s" counts the primary rays per second of the traced pixels.
// - BM_ShaderCall/S/C: one shader call at a plane face of a forest cardel,
//   through the renderer's state: S 0 is as_texture (node lookup, face
//   classification, tint), S 1 a shader that answers its texture colour
//   alone, from a shader library of its own built as AShader is; C 1 with
//   the texture connected to the forest's picture (as the Cardels Material
//   connects it), C 0 with a plain colour. The opacity is
//   (1, 1, 1, 1) in both: a sample where the tree is opaque, answered
//   without tracing further.
// Every benchmark runs several times, interleaved with the others; the
// ratios printed last are of the medians.
#include "hostapp/mray/MrayScene.h"
#include "hostapp/mray/ShaderRegistry.h"
#include "hostapp/render/RenderWith.h"
#include "hostapp/scene/SceneRender.h"
#include "hostapp/script/LuaHost.h"
#include "hostapp/session/Session.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/Mtl.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <vector>

namespace {
using namespace host::mray;
constexpr int kWidth = 1280, kHeight = 720;

void BM_Render(benchmark::State& state) {
    host::RenderSettings s;
    s.renderer = state.range(0) ? "mental ray" : "scanline";
    s.camera = "Camera01";
    s.width = kWidth;
    s.height = kHeight;
    s.threads = int(state.range(1));
    s.progress = false;
    double traced = 0;
    long long rays = 0;
    for (auto _ : state) {
        Image image;
        std::string error;
        host::RenderStats stats;
        if (!host::RenderWith(s, image, error, &stats)) {
            state.SkipWithError(error.c_str());
            return;
        }
        traced += stats.traceSeconds;
        rays += stats.primaryRays;
    }
    state.counters["rays/s"] = benchmark::Counter(traced > 0 ? double(rays) / traced : 0);
}

// The shader that answers its texture colour alone (texture_only_shader.cpp),
// loaded and given the renderer's module handle as the renderer does with
// a shader library: the ceiling of as_texture.
miShaderFn LoadTextureOnly(std::string& error) {
    void* lib = dlopen(CARDELS_TEXTURE_ONLY_SHADER, RTLD_NOW | RTLD_LOCAL);
    auto setHandle = lib ? reinterpret_cast<miSetModuleHandleFn>(dlsym(lib, "miSetModuleHandle")) : nullptr;
    auto fn = lib ? reinterpret_cast<miShaderFn>(dlsym(lib, "texture_only")) : nullptr;
    if (!setHandle || !fn) {
        error = std::string("cannot load texture_only from ") + CARDELS_TEXTURE_ONLY_SHADER;
        return nullptr;
    }
    setHandle(RendererModuleHandle());
    return fn;
}

// One intersection of the forest's first cardel face, made once, and the
// calls of both shaders with and without their pictures connected.
struct ShaderBench {
    host::RenderWorld world;
    std::unique_ptr<MaterialTranslation> materials;
    std::unique_ptr<MrayScene> scene;
    std::unique_ptr<ShadePoint> point;
    ShaderEntry textureOnly;
    ShaderCall calls[2][2];  // [as_texture, texture only][plain, connected]
    ShaderCall picture;      // the forest's picture as a shader
    std::string error;

    ShaderBench() {
        Interface* ip = GetCOREInterface();
        INode* forest = ip->GetINodeByName("Forest");
        if (!forest) {
            error = "the forest has no node Forest";
            return;
        }
        host::SceneRenderBegin(0);
        const bool built = world.Build(0, false, error);
        host::SceneRenderEnd(0);
        if (!built) return;
        materials = std::make_unique<MaterialTranslation>(Shaders(), 0);
        scene = std::make_unique<MrayScene>(world, *materials, true);
        host::Surface s;
        for (int i = 0; i < world.NumRenderInstances(); ++i)
            if (world.GetRenderInstance(i)->GetINode() == forest)
                s.node = static_cast<host::RenderNode*>(world.GetRenderInstance(i));
        if (!s.node || s.node->mesh->faces.empty()) {
            error = "the forest has no faces";
            return;
        }
        s.found = true;
        s.t = 100;
        s.bary = Point3(0.3f, 0.3f, 0.4f);
        point = std::make_unique<ShadePoint>(*scene, s, Point3(0, -100, 10), Point3(0, 1, 0), 0, miRAY_EYE);
        // The forest's first tree material: a Cardels Material over a
        // standard material with the picture (sub-map 1).
        Mtl* trees = forest->GetMtl();
        Mtl* base = trees && trees->NumSubMtls() ? trees->GetSubMtl(0) : nullptr;
        base = base ? base->GetSubMtl(0) : nullptr;
        Texmap* map = base ? base->GetSubTexmap(1) : nullptr;
        std::shared_ptr<const ShaderEntry> asTexture = Shaders().Find("as_texture");
        if (!map || !asTexture || !asTexture->fn) {
            error = "no picture or no as_texture";
            return;
        }
        picture.kind = CallKind::HostMap;
        picture.map = map;
        textureOnly.fn = LoadTextureOnly(error);
        if (!textureOnly.fn) return;
        const miColor record[2] = {{0.5f, 0.6f, 0.7f, 1}, {1, 1, 1, 1}};
        for (int shader = 0; shader < 2; ++shader)
            for (int connected = 0; connected < 2; ++connected) {
                ShaderCall& c = calls[shader][connected];
                c.entry = shader == 0 ? asTexture : std::shared_ptr<const ShaderEntry>(&textureOnly, [](auto*) {});
                c.record.resize(8);
                std::memcpy(c.record.data(), record, sizeof record);
                if (connected) c.connections = {{0, &picture}};
            }
    }
};

// Made when first asked for; let go before the host shuts down.
std::unique_ptr<ShaderBench>& BenchState() {
    static std::unique_ptr<ShaderBench> bench;
    return bench;
}
ShaderBench& Bench() {
    if (!BenchState()) BenchState() = std::make_unique<ShaderBench>();
    return *BenchState();
}

void BM_ShaderCall(benchmark::State& state) {
    ShaderBench& b = Bench();
    if (!b.error.empty()) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    const ShaderCall& call = b.calls[state.range(0)][state.range(1)];
    miColor result;
    for (auto _ : state) {
        RunCall(call, &result, &b.point->state);
        benchmark::DoNotOptimize(result);
    }
}

// Keeps every repetition's time per iteration (the processor's for the
// one-thread shader calls, steadier on a shared machine; the clock's for the
// renders); prints the medians' ratios once all have run.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // With --benchmark_report_aggregates_only only the aggregates come
    // here: their medians then stand for the repetitions.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type != Run::RT_Iteration && !median) continue;
            const std::string key = (median ? "median " : "") + r.run_name.function_name + "/" + r.run_name.args;
            seconds_[key].push_back(r.GetAdjustedCPUTime());
            if (auto it = r.counters.find("rays/s"); it != r.counters.end()) rays_[key].push_back(it->second);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (!seconds_.empty() && seconds_.begin()->first.rfind("median ", 0) == 0)
            std::printf("\nmedians of the interleaved runs\n");
        else
            std::printf("\nmedians of %zu interleaved runs\n", seconds_.empty() ? 0 : seconds_.begin()->second.size());
        for (const char* threads : {"1", "2"}) {
            const double scan = Median(rays_, std::string("BM_Render/0/") + threads);
            const double mray = Median(rays_, std::string("BM_Render/1/") + threads);
            std::printf("primary rays/s, %s thread(s): scanline %.2f M, mental ray %.2f M (%.2fx the scanline's)\n",
                        threads, scan / 1e6, mray / 1e6, scan > 0 ? mray / scan : 0);
        }
        for (const char* connected : {"1", "0"}) {
            const double full = Median(seconds_, std::string("BM_ShaderCall/0/") + connected);
            const double alone = Median(seconds_, std::string("BM_ShaderCall/1/") + connected);
            std::printf("as_texture / texture alone, %s: %.1f ns / %.1f ns = %.2f (target <= 1.5)\n",
                        *connected == '1' ? "picture connected" : "plain colour", full, alone,
                        alone > 0 ? full / alone : 0);
        }
    }

private:
    static double Median(std::map<std::string, std::vector<double>>& m, const std::string& key) {
        auto it = m.find(key);
        if (it == m.end()) it = m.find("median " + key);
        if (it == m.end() || it->second.empty()) return 0;
        std::vector<double>& v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::map<std::string, std::vector<double>> seconds_, rays_;
};

BENCHMARK(BM_Render)
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(BM_ShaderCall)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kNanosecond)->MinTime(0.5)->Repetitions(5);
}  // namespace

int main(int argc, char** argv) {
    // Interleaved runs unless told otherwise: the load of a shared machine
    // weighs on every benchmark alike.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    host::Startup(CARDELS_PLUGIN_DIR);
    SetShaderFolder(CARDELS_SHADER_DIR);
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
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BenchState().reset();
    host::Shutdown();
    return 0;
}
