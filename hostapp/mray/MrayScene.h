#pragma once
#include "MaterialTranslation.h"
#include "hostapp/render/RenderWorld.h"
#include "shared/mray/ShaderInterface.h"
#include <memory>
#include <optional>
#include <vector>

namespace host::mray {
class MrayScene;
class ShadePoint;

// The host's user data of a render instance, as shaders read its
// parameter bytes: 24 bytes, the node's handle as an unsigned 16-bit value
// at byte offset 20 (0: no node).
struct HostInstanceData {
    uint32_t version = 1;
    uint32_t renderID = 0;  // the node's number in this render
    uint32_t faces = 0;     // faces of its render mesh
    uint32_t reserved[2] = {0, 0};
    uint16_t nodeHandle = 0;
    uint16_t reserved2 = 0;
};
static_assert(sizeof(HostInstanceData) == 24);

// The host's shading context of one intersection, for host materials and
// maps run as shaders: its lights cast ray-traced shadows through the
// materials' shadow shaders.
class MrayShadeContext : public RenderShadeContext {
public:
    MrayShadeContext(const MrayScene& scene, ShadePoint& point);
    int NumLights() override;
    LightDesc* Light(int i) override;
    ShadePoint& Point() const { return point_; }

private:
    const MrayScene& scene_;
    ShadePoint& point_;
};

// One intersection being shaded, behind miState::renderer: the surface, the
// ray that met it, how deep in the ray tree it lies, and the state the
// shaders see.
class ShadePoint {
public:
    ShadePoint(const MrayScene& scene, const Surface& s, const Point3& org, const Point3& dir, int depth,
               miRay_type type);
    ShadePoint(const ShadePoint&) = delete;
    ShadePoint& operator=(const ShadePoint&) = delete;

    const MrayScene& scene;
    const Surface surface;
    const Point3 org, dir;  // dir has unit length
    const int depth;
    PassedSurfaces passed;  // the surfaces the ray passed before this one
    miState state;
    // The host's shading context of the intersection, set up when first asked for.
    MrayShadeContext& Context();

private:
    std::optional<MrayShadeContext> sc_;
};

// A light of the scene as host materials see it under this renderer: the
// host's light model, its shadow traced through the shadow shaders of the
// casters in the way.
class MrayLight : public LightDesc {
public:
    MrayLight(const MrayScene& scene, RenderLight& light, bool shadows)
        : scene_(scene), light_(light), shadows_(shadows) {}
    BOOL Illuminate(ShadeContext& sc, const Point3& normal, Color& color, Point3& dir, float& dotNL,
                    float& diffuseCoef) override;

private:
    const MrayScene& scene_;
    RenderLight& light_;
    bool shadows_;
};

// Everything one render's shaders reach: the render world, each
// instance's tag, user data and phenomena, the lights, and the tracing of
// continued and shadow rays. Made on the main thread; read-only while the
// rendering threads run.
class MrayScene {
public:
    MrayScene(RenderWorld& world, MaterialTranslation& materials, bool shadows);
    MrayScene(const MrayScene&) = delete;
    MrayScene& operator=(const MrayScene&) = delete;

    const RenderWorld& World() const { return world_; }
    // Tags: instance i is 2i + 1, its user data 2i + 2.
    static miTag InstanceTag(const RenderNode& n) { return miTag(n.nodeID * 2 + 1); }
    // Asked for every shading sample: inline, no call of their own.
    bool InstanceUserData(miTag instance, miTag& data) const {
        if (instance == 0 || instance % 2 == 0 || (instance - 1) / 2 >= data_.size()) return false;
        data = instance + 1;
        return true;
    }
    const void* UserDataBytes(miTag data) const {
        if (data == 0 || data % 2 != 0 || (data - 2) / 2 >= data_.size()) return nullptr;
        return &data_[(data - 2) / 2];
    }
    const Phenomenon& PhenomenonOf(const Surface& s) const;
    // This render's number (miQ_RENDER_NUMBER): every scene made gets a new one.
    unsigned long long Number() const { return number_; }

    // The colour along a ray from its first surface past the surfaces
    // `passed` on (the background when there is none). False when the ray tree is too deep.
    miBoolean Trace(miColor* result, const Point3& org, const Point3& dir, const PassedSurfaces& passed, int depth,
                    miRay_type type) const;
    // The light of colour `light` that reaches `org` along `dir` from
    // `dist` away, through the shadow shaders of the casters in the way.
    Color Shadow(const Point3& org, const Point3& dir, float dist, const Color& light, int depth) const;
    // The colour behind the intersection of `sp`, along its ray
    // (mi_trace_continue); a shadow ray's light passes unchanged.
    miBoolean TraceBehind(miColor* result, const ShadePoint& sp) const;
    // Runs a host material or map as a shader for the sample of `state`.
    miBoolean RunHost(const ShaderCall& call, miColor* result, miState* state) const;

    int NumLights() const { return int(lights_.size()); }
    LightDesc* Light(int i) const { return lights_[size_t(i)].get(); }
    Color background{0, 0, 0};

    // Nested rays (continued and shadow rays) beyond this depth are not traced.
    static constexpr int kMaxDepth = 64;

    // The render whose shaders run now, for queries that come without a state.
    static const MrayScene* Current();
    static void SetCurrent(const MrayScene* scene);

private:
    const RenderWorld& world_;
    const unsigned long long number_;
    std::vector<HostInstanceData> data_;
    std::vector<const MaterialPhenomena*> phenomena_;  // per instance
    std::vector<std::unique_ptr<MrayLight>> lights_;
};
}  // namespace host::mray
