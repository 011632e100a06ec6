#include "Renderer.h"
#include "RenderEnvironment.h"
#include "RenderFrame.h"
#include "RenderWorld.h"
#include <memory>

namespace host {
bool RenderScene(const RenderSettings& s, Image& image, std::string& error, RenderStats* stats) {
    RenderFrame frame(s);
    if (!frame.Begin(error)) return false;
    RenderWorld world;
    world.ambient = s.ambient.value_or(Environment().ambient);
    world.background = s.background.value_or(Environment().background);
    if (!world.Build(frame.Time(), s.shadows, error)) return false;
    if (!world.UpdateShadows()) {
        error = "render: cancelled while drawing the shadows";
        return false;
    }
    frame.SetupDone();
    const bool traced = frame.Trace(
        image,
        [&] {
            // Each tile shades with a context of its own.
            auto sc = std::make_unique<RenderShadeContext>(world);
            sc->time = frame.Time();
            return [&world, sc = std::move(sc)](const Point3& org, const Point3& dir) {
                return world.Trace(org, dir, *sc);
            };
        },
        error);
    return traced && frame.Finish(image, error, stats);
}
}  // namespace host
