#include "Renderer.h"
#include "RenderEnvironment.h"
#include "RenderWorld.h"
#include "hostapp/render/core/Antialias.h"
#include "hostapp/render/core/CameraRays.h"
#include "hostapp/render/core/ParallelTiles.h"
#include "hostapp/scene/SceneRender.h"
#include "shared/host/CameraObject.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/Notify.h"
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>

namespace host {
namespace {
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Adaptive antialiasing traces every pixel through its middle, then
// kAdaptiveGrid x kAdaptiveGrid samples more where a pixel differs from a
// neighbour by more than kAdaptiveContrast in a channel: the outlines of
// trees, shadows and the horizon, not the open ground or sky.
constexpr int kAdaptiveGrid = 2;
constexpr float kAdaptiveContrast = 0.1f;

// RenderBegin and RenderEnd bracket the render even when it fails half way.
class RenderBracket {
public:
    explicit RenderBracket(TimeValue t) : t_(t) {
        BroadcastNotification(NOTIFY_PRE_RENDER);
        SceneRenderBegin(t_);
    }
    ~RenderBracket() {
        SceneRenderEnd(t_);
        BroadcastNotification(NOTIFY_POST_RENDER);
    }

private:
    TimeValue t_;
};
}  // namespace

bool RenderScene(const RenderSettings& s, Image& image, std::string& error, RenderStats* stats) {
    Interface* ip = GetCOREInterface();
    if (s.width <= 0 || s.height <= 0 || s.width > 16384 || s.height > 16384) {
        error = "render: the image size " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                " is not between 1x1 and 16384x16384";
        return false;
    }
    INode* camNode = ip->GetINodeByName(s.camera.c_str());
    if (!camNode) {
        error = "render: there is no node named \"" + s.camera + "\"";
        return false;
    }
    const TimeValue t = ip->GetTime();
    const double start = Now();
    RenderBracket bracket(t);

    auto* cam = dynamic_cast<CameraObject*>(camNode->EvalWorldState(t).obj);
    if (!cam) {
        error = "render: the node \"" + s.camera + "\" is not a camera";
        return false;
    }
    Interval iv = FOREVER;
    const float fov = cam->GetFOV(t, iv);
    Matrix3 camTM = camNode->GetObjTMAfterWSM(t);
    for (int r = 0; r < 3; ++r) camTM.SetRow(r, Normalize(camTM.GetRow(r)));

    RenderWorld world;
    world.ambient = s.ambient.value_or(Environment().ambient);
    world.background = s.background.value_or(Environment().background);
    if (!world.Build(t, s.shadows, error)) return false;
    if (!world.UpdateShadows()) {
        error = "render: cancelled while drawing the shadows";
        return false;
    }
    const double traced = Now();

    const CameraRays rays(camTM, fov, s.width, s.height);
    const bool adaptive = s.samples <= 0;
    const int n = adaptive ? kAdaptiveGrid : std::min(s.samples, 8);
    const size_t pixels = size_t(s.width) * size_t(s.height);
    std::atomic<long long> primaryRays{0};
    // The average of the pixel's samples: n x n at the cells' middles, or
    // with adaptive antialiasing the middle alone in the first pass.
    std::vector<Color> first(pixels);
    TerminalProgress progress("Rendering");
    auto report = [&](int passes, int pass) {
        return [&, passes, pass](int done, int total) {
            if (s.progress) progress.Update(pass * total + done, passes * total);
            return !ip->GetCancel();
        };
    };
    auto traceSamples = [&](RenderShadeContext& sc, int x, int y, int count, bool jitter) {
        std::array<PixelSample, 64> at;
        stratifiedSamples(x, y, count, jitter, std::span(at.data(), size_t(count * count)));
        Color sum(0, 0, 0);
        for (int k = 0; k < count * count; ++k)
            sum += world.Trace(rays.Origin(), rays.Direction(float(x) + at[size_t(k)].x, float(y) + at[size_t(k)].y),
                               sc);
        primaryRays += count * count;
        return sum;
    };
    const int passes = adaptive ? 2 : 1;
    bool finished = ParallelTiles(
        s.width, s.height, s.threads,
        [&](int x0, int y0, int x1, int y1) {
            RenderShadeContext sc(world);
            sc.time = t;
            const int count = adaptive ? 1 : n;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    first[size_t(y) * s.width + x] = traceSamples(sc, x, y, count, false) * (1.0f / float(count * count));
        },
        report(passes, 0));
    // Adaptive antialiasing: a pixel that differs from a neighbour is traced
    // again with jittered stratified samples, which it averages with its middle.
    std::vector<Color> refined;
    if (finished && adaptive) {
        refined = first;
        finished = ParallelTiles(
            s.width, s.height, s.threads,
            [&](int x0, int y0, int x1, int y1) {
                RenderShadeContext sc(world);
                sc.time = t;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) {
                        if (!differsFromNeighbours(first, s.width, s.height, x, y, kAdaptiveContrast)) continue;
                        const size_t i = size_t(y) * s.width + x;
                        refined[i] = (first[i] + traceSamples(sc, x, y, n, true)) * (1.0f / float(n * n + 1));
                    }
            },
            report(passes, 1));
    }
    if (!finished) {
        error = "render: cancelled";
        return false;
    }
    const std::vector<Color>& final = adaptive ? refined : first;
    image = Image(s.width, s.height);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const Color& c = final[size_t(y) * s.width + x];
            uint8_t* p = image.pixel(x, y);
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = 255;
        }
    if (stats) {
        stats->setupSeconds = traced - start;
        stats->traceSeconds = Now() - traced;
        stats->primaryRays = primaryRays;
    }
    if (!s.out.empty() && !WritePng(s.out, image, error)) {
        error = "render: " + error;
        return false;
    }
    return true;
}
}  // namespace host
