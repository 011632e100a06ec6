// The lights' shadows in a render: each generator's update once per frame,
// and how a shaded point asks its light's generator for the light that
// reaches it.
#include "RenderWorld.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include <cmath>

namespace host {
namespace {
// Beyond this many pixels from the axis a point lies far outside any map;
// the projection stops there instead of overflowing an int.
constexpr float kFarOutside = 1073741824.0f;
}  // namespace

float RenderLight::WidthValue() const {
    if (ls.type == DIRECT_LIGHT) return ls.fallsize;
    return ls.fallsize * 3.14159265f / 180.0f;
}

bool RenderWorld::UpdateShadows(const RendContext& rc, std::string& error) {
    for (auto& l : lights_) {
        if (!l->generator) continue;
        Matrix3 lightToWorld = l->tm;
        if (!l->generator->Update(time, rc, this, lightToWorld, 1.0f, l->WidthValue(), DONT_CLIP)) {
            error = std::string("the shadows of the light \"") + l->node->GetName() + "\" could not be drawn";
            return false;
        }
        // A generator stops early when the user cancels and still answers 1.
        if (GetCOREInterface()->GetCancel()) {
            error = "cancelled while drawing the shadows";
            return false;
        }
        l->map = ShadowMapInfo();
        l->sampledInMap = l->shadowType && l->shadowType->SupportStdMapInterface() &&
                          l->generator->GetShadowMapInfo(l->map) && l->map.size > 0;
    }
    return true;
}

// A generator of the standard map interface is handed the point in map
// pixels as the standard map projects it (truncation toward zero, row 0 at
// the top), so that a shadow type drawing into that map finds the pixels it
// drew; the others are handed the shading normal.
float RenderLight::Shadow(ShadeContext& sc, const Point3& normal, Color& filter) {
    if (!sampledInMap) {
        Point3 n = normal;
        return generator->Sample(sc, n, filter);
    }
    const Point3 q = sc.P() * map.worldToLight;
    float fx = q.x, fy = q.y;
    if (!map.parallel) {
        if (q.z >= 0) return 1.0f;  // behind a spot light: outside its map
        fx /= -q.z;
        fy /= -q.z;
    }
    fx *= map.scale;
    fy *= map.scale;
    if (!(std::fabs(fx) < kFarOutside) || !(std::fabs(fy) < kFarOutside)) return 1.0f;
    const int half = map.size / 2;
    const float x = float(int(fx) + half), y = float(map.size - (int(fy) + half)), z = -q.z;
    // How the surface's depth changes from pixel to pixel, from its normal
    // in light space (none for a surface seen edge-on).
    const Point3 nl = VectorTransform(map.worldToLight, sc.GNormal());
    float xslope = 0, yslope = 0;
    if (std::fabs(nl.z) > 1e-6f && map.scale > 0) {
        const float perPixel = (map.parallel ? 1.0f : z) / map.scale;
        xslope = nl.x / nl.z * perPixel;
        yslope = -nl.y / nl.z * perPixel;
    }
    return generator->Sample(sc, x, y, z, xslope, yslope);
}
}  // namespace host
