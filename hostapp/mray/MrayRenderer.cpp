#include "MrayRenderer.h"
#include "MrayScene.h"
#include "hostapp/render/RenderEnvironment.h"
#include "hostapp/render/RenderFrame.h"
#include "hostapp/render/RenderWith.h"
#include "hostapp/scene/Scene.h"
#include "shared/host/INode.h"

namespace host::mray {
namespace {
// The render whose shaders run now, for the queries that come without a
// state, from the first shader to the last.
class CurrentScene {
public:
    explicit CurrentScene(const MrayScene& scene) { MrayScene::SetCurrent(&scene); }
    ~CurrentScene() { MrayScene::SetCurrent(nullptr); }
};
}  // namespace

bool RenderMentalRay(const RenderSettings& s, Image& image, std::string& error, RenderStats* stats) {
    // It traces its shadows: there would be no map to write, and an empty
    // folder would pass for a render that wrote them.
    if (!s.shadowMaps.empty()) {
        error = "render: the shader renderer (\"mental ray\") traces its shadows and draws no shadow maps to "
                "write into \"" + s.shadowMaps + "\"; shadow maps are the scanline renderer's";
        return false;
    }
    RenderFrame frame(s, "Rendering (mental ray)");
    if (!frame.Begin(error)) return false;
    const ShaderRegistry& shaders = Shaders();
    // The materials translate before the meshes are taken: a material that
    // sets its shaders' parameters tells its dependents that it changed, and
    // an object that reads its material (a Cardels object sized by it) would
    // then drop the render mesh the renderer holds. Declared before the
    // scene, so that the materials let go of their shaders only once
    // nothing runs them.
    MaterialTranslation materials(shaders, frame.Time());
    ForEachNode([&](INode* n) {
        if (!n->IsHidden() && n->Renderable()) materials.ForMaterial(n->GetMtl());
    });
    RenderWorld world;
    world.ambient = s.ambient.value_or(Environment().ambient);
    world.background = s.background.value_or(Environment().background);
    // Shadows are traced through the casters' shadow shaders; no light
    // draws a shadow map.
    if (!world.Build(frame.Time(), false, error)) return false;
    MrayScene scene(world, materials, s.shadows);
    scene.background = world.background;
    CurrentScene current(scene);
    frame.SetupDone();
    const bool traced = frame.Trace(
        image,
        [&] {
            return [&scene](const Point3& org, const Point3& dir) {
                miColor c;
                scene.Trace(&c, org, Normalize(dir), PassedSurfaces(), 0, miRAY_EYE);
                return Color(c.r, c.g, c.b);
            };
        },
        error);
    return traced && frame.Finish(image, error, stats);
}

void InstallShaderRenderer() { InstallRenderer("mental ray", RenderMentalRay); }
}  // namespace host::mray
