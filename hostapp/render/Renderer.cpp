#include "Renderer.h"
#include "RenderFrame.h"
#include "RenderWorld.h"
#include <memory>

namespace host {
bool RenderScene(const RenderSettings& s, Image& image, std::string& error, RenderStats* stats) {
    RenderFrame frame(s);
    if (!frame.Begin(error)) return false;
    RenderWorld world;
    if (s.ambient) world.ambient = *s.ambient;
    if (s.background) world.background = *s.background;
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
