#include "Renderer.h"
#include "RenderEnvironment.h"
#include "RenderWorld.h"
#include "hostapp/render/core/CameraRays.h"
#include "hostapp/render/core/ParallelTiles.h"
#include "hostapp/scene/SceneRender.h"
#include "shared/host/CameraObject.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/Notify.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace host {
namespace {
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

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
    const TimeValue t = s.time.value_or(ip->GetTime());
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
    const int n = std::clamp(s.samples, 1, 8);
    image = Image(s.width, s.height);
    TerminalProgress progress("Rendering");
    bool finished = ParallelTiles(
        s.width, s.height, s.threads,
        [&](int x0, int y0, int x1, int y1) {
            RenderShadeContext sc(world);
            sc.time = t;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    Color sum(0, 0, 0);
                    for (int j = 0; j < n; ++j)
                        for (int i = 0; i < n; ++i) {
                            const float px = float(x) + (float(i) + 0.5f) / float(n);
                            const float py = float(y) + (float(j) + 0.5f) / float(n);
                            sum += world.Trace(rays.Origin(), rays.Direction(px, py), sc);
                        }
                    sum = sum * (1.0f / float(n * n));
                    uint8_t* p = image.pixel(x, y);
                    p[0] = ToByte(sum.r);
                    p[1] = ToByte(sum.g);
                    p[2] = ToByte(sum.b);
                    p[3] = 255;
                }
        },
        [&](int done, int total) {
            if (s.progress) progress.Update(done, total);
            return !ip->GetCancel();
        });
    if (!finished) {
        error = "render: cancelled";
        return false;
    }
    if (stats) {
        stats->setupSeconds = traced - start;
        stats->traceSeconds = Now() - traced;
        stats->primaryRays = (long long)s.width * s.height * n * n;
    }
    if (!s.out.empty() && !WritePng(s.out, image, error)) {
        error = "render: " + error;
        return false;
    }
    return true;
}
}  // namespace host
