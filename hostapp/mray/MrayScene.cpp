/*
 * Turns a render world and its translated materials into traced colours. Trace finds a ray's first
 * surface, wraps it in a ShadePoint and runs its surface shader, which may come back through
 * TraceBehind for what lies behind, or through a light's Illuminate, which sends a shadow ray into
 * Shadow. RunHost lets host materials and maps answer as shaders. The ShadePoint ties these steps
 * together, carrying the depth that ends the recursion and the surfaces a continued ray skips.
 */
#include "MrayScene.h"
#include "hostapp/runtime/CoreInterface.h"
#include "shared/host/INode.h"
#include "shared/host/Mtl.h"
#include <algorithm>
#include <atomic>

namespace host::mray {
namespace {
// The Ray Traced shadow type's default bias: how far (in hundredths of a
// step scaled to the scene) a shadow ray leaves the surface it starts on.
constexpr float kShadowBias = 0.2f;

std::atomic<const MrayScene*> gCurrent{nullptr};
// The number of the last render's scene.
std::atomic<unsigned long long> gLastNumber{0};

miVector V(const Point3& p) { return {p.x, p.y, p.z}; }
}  // namespace

// ---------------------------------------------------------------- shading points

MrayShadeContext::MrayShadeContext(const MrayScene& scene, ShadePoint& point)
    : RenderShadeContext(scene.World()), scene_(scene), point_(point) {
    Set(point.surface, point.org, point.dir);
    time = scene.World().time;
    mtlNum = point.surface.node->mesh->faces[size_t(point.surface.face)].getMatID();
    mode = point.state.type == miRAY_SHADOW ? SCMODE_SHADOW : SCMODE_NORMAL;
}

int MrayShadeContext::NumLights() { return scene_.NumLights(); }
LightDesc* MrayShadeContext::Light(int i) { return scene_.Light(i); }

ShadePoint::ShadePoint(const MrayScene& scene_, const Surface& s, const Point3& org_, const Point3& dir_, int depth_,
                       miRay_type type)
    : scene(scene_), surface(s), org(org_), dir(dir_), depth(depth_) {
    Point3 g, n;
    SurfaceNormals(s, dir, g, n);
    state.type = type;
    state.instance = MrayScene::InstanceTag(*s.node);
    state.org = V(org);
    state.dir = V(dir);
    state.dist = s.t;
    state.point = V(org + dir * s.t);
    state.normal = V(n);
    state.normal_geom = V(g);
    state.bary[0] = s.bary.x;
    state.bary[1] = s.bary.y;
    state.bary[2] = s.bary.z;
    state.shader = nullptr;
    state.render = scene.Number();
    // The way back from a bare miState to the scene: mi_query, RunCall and RunHost cast this
    // pointer, so the point must stay in place while a shader runs.
    state.renderer = this;
}

MrayShadeContext& ShadePoint::Context() {
    // The context reads state.type and the surface, so it can be made only once the constructor
    // has filled them; later host calls at this point share it.
    if (!sc_) sc_.emplace(scene, *this);
    return *sc_;
}

BOOL MrayLight::Illuminate(ShadeContext& sc, const Point3& normal, Color& color, Point3& dir, float& dotNL,
                           float& diffuseCoef) {
    if (!light_.Illuminate(sc, normal, color, dir, dotNL, diffuseCoef)) return FALSE;
    // The depth comes from this renderer's own context; with another kind, or with shadows off,
    // the light arrives unfiltered.
    auto* msc = shadows_ ? dynamic_cast<MrayShadeContext*>(&sc) : nullptr;
    if (!msc) return TRUE;
    // A directional light has no position to stop at, so the search for casters gets a practically
    // endless distance instead of the length to the light.
    const float dist = light_.ls.type == DIRECT_LIGHT ? 1e30f : (light_.tm.GetTrans() - sc.P()).Length();
    const Point3 org = scene_.World().ShadowRayOrigin(sc, dir, kShadowBias);
    color = scene_.Shadow(org, dir, dist, color, msc->Point().depth);
    return color.r > 0 || color.g > 0 || color.b > 0;
}

// ---------------------------------------------------------------- the scene

MrayScene::MrayScene(RenderWorld& world, MaterialTranslation& materials, bool shadows)
    : world_(world), number_(gLastNumber.fetch_add(1, std::memory_order_relaxed) + 1) {
    for (int i = 0; i < world.NumRenderInstances(); ++i) {
        auto* rn = static_cast<RenderNode*>(world.GetRenderInstance(i));
        HostInstanceData d;
        d.renderID = rn->nodeID;
        d.faces = uint32_t(rn->mesh->faces.size());
        const ULONG handle = rn->node->GetHandle();
        // The shaders read 16 bits: a larger handle would name another node.
        if (handle <= 0xFFFF) d.nodeHandle = uint16_t(handle);
        else
            ReportError("mental ray: the node " + std::string(rn->node->GetName()) + " has the handle " +
                        std::to_string(handle) + ", more than the 16 bits shaders read; its shaders see no node");
        // Filled in instance order but read by nodeID, through the tags and PhenomenonOf, so
        // instance i has to be the node numbered i. UserDataBytes hands out pointers into data_,
        // which therefore must not grow later.
        data_.push_back(d);
        phenomena_.push_back(&materials.ForMaterial(rn->mtl));
    }
    for (const auto& l : world.Lights())
        lights_.push_back(std::make_unique<MrayLight>(*this, *l, shadows && l->ls.shadow));
}

const Phenomenon& MrayScene::PhenomenonOf(const Surface& s) const {
    return phenomena_[s.node->nodeID]->ForMaterialIndex(s.node->mesh->faces[size_t(s.face)].getMatID());
}

miBoolean MrayScene::Trace(miColor* result, const Point3& org, const Point3& dir, const PassedSurfaces& passed,
                           int depth, miRay_type type) const {
    // Depths 0 to 64 are traced; at 65 the answer is transparent black, which ends a ray that
    // meets layer after layer.
    if (depth > kMaxDepth) {
        *result = {0, 0, 0, 0};
        return miFALSE;
    }
    const Surface s = world_.FirstSeen(org, dir, &passed);
    if (!s.found) {
        *result = {background.r, background.g, background.b, 0};
        return miTRUE;
    }
    ShadePoint sp(*this, s, org, dir, depth, type);
    sp.passed = passed;
    *result = {0, 0, 0, 1};
    const Phenomenon& ph = PhenomenonOf(s);
    return ph.surface ? RunCall(*ph.surface, result, &sp.state) : miTRUE;
}

Color MrayScene::Shadow(const Point3& org, const Point3& dir, float dist, const Color& light, int depth) const {
    miColor c{light.r, light.g, light.b, 1};
    PassedSurfaces passed;
    // The casters' shadow shaders filter the light one after the other,
    // nearest first; one that answers false stops it.
    for (int layer = 0; layer < kMaxDepth; ++layer) {
        const Surface s = world_.FirstCaster(org, dir, passed, dist);
        if (!s.found) break;
        ShadePoint sp(*this, s, org, dir, depth + 1, miRAY_SHADOW);
        const Phenomenon& ph = PhenomenonOf(s);
        // The same c goes from one caster's shader to the next, so host filters multiply: 0.5 and
        // then 0.4 leave 0.2 of the light. A caster without a shadow shader blocks it all.
        if (!ph.shadow || !RunCall(*ph.shadow, &c, &sp.state)) return Color(0, 0, 0);
        if (c.r <= 0 && c.g <= 0 && c.b <= 0) return Color(0, 0, 0);
        passed.Pass(s);
    }
    return Color(c.r, c.g, c.b);
}

miBoolean MrayScene::RunHost(const ShaderCall& call, miColor* result, miState* state) const {
    auto* sp = static_cast<ShadePoint*>(state->renderer);
    MrayShadeContext& sc = sp->Context();
    switch (call.kind) {
    case CallKind::HostMap:
        if (call.result == MiType::Scalar) {
            *reinterpret_cast<miScalar*>(result) = call.map->EvalMono(sc);
        } else {
            const AColor a = call.map->EvalColor(sc);
            *result = {a.r, a.g, a.b, a.a};
        }
        return miTRUE;
    case CallKind::HostSurface: {
        // Host calls at this point share one context, so mode and output are set afresh before
        // each Shade.
        sc.mode = SCMODE_NORMAL;
        sc.ResetOutput();
        call.mtl->Shade(sc);
        Color c = sc.out.c;
        const Color t = sc.out.t;
        // With t at 0.5 in each channel alpha starts at 0.5; an opaque surface behind (alpha 1)
        // raises it to 1, while the background (alpha 0) leaves it at 0.5.
        float alpha = 1 - (t.r + t.g + t.b) / 3;
        // What the material lets through comes from behind it.
        if (std::max({t.r, t.g, t.b}) > 0) {
            miColor behind;
            TraceBehind(&behind, *sp);
            c += t * Color(behind.r, behind.g, behind.b);
            alpha += (1 - alpha) * behind.a;
        }
        *result = {c.r, c.g, c.b, alpha};
        return miTRUE;
    }
    case CallKind::HostShadow:
        sc.mode = SCMODE_SHADOW;
        sc.ResetOutput();
        call.mtl->Shade(sc);
        result->r *= sc.out.t.r;
        result->g *= sc.out.t.g;
        result->b *= sc.out.t.b;
        // Light (1, 0.8, 0.6) through t (0.5, 0.5, 0) leaves (0.5, 0.4, 0) and goes on; the answer
        // is false only when no channel has light left, and Shadow then stops.
        return result->r > 0 || result->g > 0 || result->b > 0;
    case CallKind::Library: break;
    }
    return miFALSE;
}

miBoolean MrayScene::TraceBehind(miColor* result, const ShadePoint& sp) const {
    // Shadow rays go on by themselves: the renderer runs the shadow shader
    // of every caster in the way.
    if (sp.state.type == miRAY_SHADOW) return miTRUE;
    // On from where the ray passed the surface, past every surface it passed:
    // a surface that touches one (the ground under a card's foot) is found.
    PassedSurfaces behind = sp.passed;
    behind.Pass(sp.surface);
    // Origin and direction stay those of the ray that came in; only the passed surfaces and the
    // depth grow, so distances keep counting from the same start.
    return Trace(result, sp.org, sp.dir, behind, sp.depth + 1, sp.state.type);
}

// The acquire load pairs with the release store below: a thread that sees the pointer also sees
// the scene as it was set up before.
const MrayScene* MrayScene::Current() { return gCurrent.load(std::memory_order_acquire); }
void MrayScene::SetCurrent(const MrayScene* scene) { gCurrent.store(scene, std::memory_order_release); }
}  // namespace host::mray
