/*
 * Drives one render from settings to finished image. RenderScene begins the frame, builds a
 * RenderWorld for the frame's time, lets DrawShadows update the shadow maps, then has the frame
 * trace its tiles against that world. The maps are kept and optionally written after a completed
 * trace, while the world is still alive. A failing step returns false at once with its message in
 * `error`, so later steps can rely on the earlier ones.
 */
#include "Renderer.h"
#include "RenderEnvironment.h"
#include "RenderFrame.h"
#include "RenderWorld.h"
#include "ShadowMapRecords.h"
#include "hostapp/runtime/CoreInterface.h"
#include "shared/host/Interface.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace host {
namespace {
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The render context the shadow generators report to: the host's progress
// display, which a script can make report a cancel (host.cancelProgress).
// A render without a progress line keeps the display off the terminal.
class ShadowProgress : public RendContext {
public:
    explicit ShadowProgress(bool shown) : shown_(shown), delay_(ProgressLineDelay()) {
        // The infinite delay has to be in place before ProgressStart; the destructor restores the
        // saved one after ProgressEnd.
        if (!shown_) SetProgressLineDelay(HUGE_VAL);
        GetCOREInterface()->ProgressStart("Shadow maps", TRUE, nullptr, nullptr);
    }
    ~ShadowProgress() override {
        GetCOREInterface()->ProgressEnd();
        if (!shown_) SetProgressLineDelay(delay_);
    }
    // A copy would end the progress display a second time when destroyed.
    ShadowProgress(const ShadowProgress&) = delete;
    ShadowProgress& operator=(const ShadowProgress&) = delete;
    bool Progress(int done, int total) const override {
        Interface* ip = GetCOREInterface();
        // The product is taken in 64 bits: 30,000,000 * 100 would overflow an int. A total of 0
        // reports 0 percent.
        ip->ProgressUpdate(total > 0 ? int(int64_t(done) * 100 / total) : 0);
        return !ip->GetCancel();
    }

private:
    bool shown_;
    double delay_;
};

bool DrawShadows(RenderWorld& world, bool shown, std::string& error) {
    const auto& lights = world.Lights();
    // Without a generator on some light there is nothing to draw, so the progress display is not
    // opened.
    if (std::none_of(lights.begin(), lights.end(), [](const auto& l) { return l->generator != nullptr; })) return true;
    ShadowProgress progress(shown);
    if (!world.UpdateShadows(progress, error)) {
        error = "render: " + error;
        return false;
    }
    return true;
}
}  // namespace

bool RenderScene(const RenderSettings& s, Image& image, std::string& error, RenderStats* stats) {
    RenderFrame frame(s);
    if (!frame.Begin(error)) return false;
    // A cancel of an earlier operation does not stop this render.
    GetCOREInterface()->SetCancel(FALSE);
    RenderWorld world;
    world.ambient = s.ambient.value_or(Environment().ambient);
    world.background = s.background.value_or(Environment().background);
    if (!world.Build(frame.Time(), s.shadows, error)) return false;
    const double shadowsStart = Now();
    if (!DrawShadows(world, s.progress, error)) return false;
    const double shadowsDone = Now();
    frame.SetupDone();
    const bool traced = frame.Trace(
        image,
        [&] {
            // Each tile shades with a context of its own.
            auto sc = std::make_unique<RenderShadeContext>(world);
            sc->time = frame.Time();
            // The closure owns its shade context, which makes it move-only, and borrows `world`,
            // which must outlive the trace.
            return [&world, sc = std::move(sc)](const Point3& org, const Point3& dir) {
                return world.Trace(org, dir, *sc);
            };
        },
        error);
    if (!traced) return false;
    // A cancelled or failed trace has returned by now, leaving the records of earlier renders as
    // they were.
    KeepShadowMaps(world);
    if (!s.shadowMaps.empty() && !WriteShadowMaps(world, s.shadowMaps, error)) {
        error = "render: " + error;
        return false;
    }
    if (stats) stats->shadowSeconds = shadowsDone - shadowsStart;
    return frame.Finish(image, error, stats);
}
}  // namespace host
