#include "RenderWith.h"
#include "MrayRenderer.h"
#include <algorithm>
#include <cctype>

namespace host {
namespace {
bool Is(const std::string& name, const char* known) {
    const std::string k = known;
    return std::equal(name.begin(), name.end(), k.begin(), k.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}
}  // namespace

bool RenderWith(const RenderSettings& s, Image& image, std::string& error, RenderStats* stats) {
    if (s.renderer.empty() || Is(s.renderer, "scanline")) return RenderScene(s, image, error, stats);
    if (Is(s.renderer, "mental ray")) {
        // It traces its shadows: there would be no map to write, and an
        // empty folder would pass for a render that wrote them.
        if (!s.shadowMaps.empty()) {
            error = "render: the shader renderer (\"mental ray\") traces its shadows and draws no shadow maps to "
                    "write into \"" + s.shadowMaps + "\"; shadow maps are the scanline renderer's";
            return false;
        }
        return mray::RenderMentalRay(s, image, error, stats);
    }
    error = "render: there is no renderer \"" + s.renderer + "\" (the renderers are \"scanline\" and \"mental ray\")";
    return false;
}
}  // namespace host
