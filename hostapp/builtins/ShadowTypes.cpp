/*
 * Implements two ways to shadow a light, each as a plug-in type holding the parameters and a
 * generator doing the work. A type's CreateShadowGenerator hands its parameter block and the light
 * to a new generator, which notes the kind of light once. Update must then run before sampling: it
 * stores the render world and either draws depth maps or just copies the bias and the light's
 * matrix. The sampling methods use that stored state and answer fully lit when there is none to
 * use.
 */
#include "ShadowTypes.h"
#include "SingleBlock.h"
#include "hostapp/render/ReceiverCasterFilter.h"
#include "hostapp/render/RenderWorld.h"
#include "hostapp/render/ShadowCasters.h"
#include "hostapp/render/core/ShadowMap.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "shared/host/ClassDesc.h"
#include "shared/host/ParamBlock2.h"
#include "shared/host/ShadeContext.h"
#include "shared/host/ShadowType.h"
#include <algorithm>
#include <cmath>
#include <optional>

namespace host {
namespace {
// The address of a function-local static is unique in the process, so it can stand as a module
// handle without a library being loaded. Both descriptors share it.
HINSTANCE ShadowModule() {
    static char module;
    return &module;
}

const Class_ID kShadowMapID{0x100, 0x10d0};
const Class_ID kRayTracedID{0x101, 0x10d0};
enum { kMapSize, kMapBias, kSampleRange, kAbsoluteBias };
enum { kRayBias };

Animatable* MakeShadowMap(bool loading);
Animatable* MakeRayTraced(bool loading);
BuiltinClassDesc shadowMapDesc("Shadow Map", "ShadowMap", SHADOW_TYPE_CLASS_ID, kShadowMapID, "Shadows", ShadowModule,
                               MakeShadowMap);
BuiltinClassDesc rayTracedDesc("Ray Traced", "RayTraced", SHADOW_TYPE_CLASS_ID, kRayTracedID, "Shadows", ShadowModule,
                               MakeRayTraced);

ParamBlockDesc2 shadowMapParams(
    {.id = 0, .name = "params", .owner = &shadowMapDesc, .flags = P_AUTO_CONSTRUCT, .ref = 0, .rollout = {}},
    {
        Param(kMapSize, "mapSize", TYPE_INT, P_ANIMATABLE).Default(512).Range(8, 8192),
        Param(kMapBias, "mapBias", TYPE_FLOAT, P_ANIMATABLE).Default(1.0f).Range(0.0f, 1e9f),
        Param(kSampleRange, "sampleRange", TYPE_FLOAT, P_ANIMATABLE).Default(4.0f).Range(0.0f, 50.0f),
        Param(kAbsoluteBias, "absoluteBias", TYPE_BOOL).Default(false),
    });

ParamBlockDesc2 rayTracedParams(
    {.id = 0, .name = "params", .owner = &rayTracedDesc, .flags = P_AUTO_CONSTRUCT, .ref = 0, .rollout = {}},
    {Param(kRayBias, "bias", TYPE_FLOAT, P_ANIMATABLE).Default(0.2f).Range(0.0f, 1e6f)});

// ---------------------------------------------------------------- shadow map
// The standard map: one depth map for a parallel or spot light, six for an
// omni light. It decides its casters when it updates, so a shadow type
// driving it can take nodes out by switching their shadow casting off just
// before; when nothing casts it keeps no map at all.
class StdShadowMapGen : public StdShadowMapGenerator {
public:
    // The light's type is read once, at time 0, and decides in Update how many maps to draw.
    // Without a light the type is whatever a fresh LightState holds.
    StdShadowMapGen(IParamBlock2* pb, LightObject* light) : pb_(pb), light_(light) {
        LightState ls;
        Interval v = FOREVER;
        if (light) light->EvalLightState(0, v, ls);
        type_ = ls.type;
    }
    int Update(TimeValue t, const RendContext&, RenderGlobalContext* rgc, Matrix3& lightToWorld, float, float param,
               float) override {
        auto* world = dynamic_cast<RenderWorld*>(rgc);
        // Old maps go first, before any early return, so a failed or empty update can't leave
        // samples reading the last frame's depths.
        maps_.clear();
        world_ = world;
        if (!world) return 0;
        ShadowMapSettings s;
        if (pb_) {
            s.size = pb_->GetInt(kMapSize, t);
            s.bias = pb_->GetFloat(kMapBias, t);
            s.sampleRange = pb_->GetFloat(kSampleRange, t);
            s.absoluteBias = pb_->GetInt(kAbsoluteBias, t) != 0;
        }
        casters_.Choose(*world, light_);
        // An update with no casters still succeeds with 1. With maps_ empty, every sampling method
        // below answers lit.
        if (casters_.Empty()) return 1;
        // For a spot, param is its cone angle in radians: 1.0 gives one map, while 3.12, close to
        // the half turn at which a perspective view breaks down, falls through to six. Zero or a
        // negative angle goes there too.
        if (type_ == DIRECT_LIGHT) {
            maps_.push_back(ShadowMap::parallel(lightToWorld, param, s));
        } else if (type_ == SPOT_LIGHT && param > 0 && param < 3.1f) {
            maps_.push_back(ShadowMap::perspective(lightToWorld, param, s));
        } else {
            // An omni light (or a spot too wide for one map): six maps of a
            // little over a quarter turn each, one per axis direction.
            const Point3 pos = lightToWorld.GetTrans();
            // In radians. The views of 1.62 below each exceed the quarter turn of 1.5708 by about
            // 0.049, so neighbours overlap slightly and a point on the border of two directions
            // doesn't fall between them.
            const float quarter = 1.5707964f, half = 3.1415927f;
            const Matrix3 turns[6] = {RotateYMatrix(quarter),
                                      RotateYMatrix(-quarter),
                                      RotateXMatrix(-quarter),
                                      RotateXMatrix(quarter),
                                      Matrix3(),
                                      RotateXMatrix(half)};
            // Rotating before translating turns each view about the light's position. Only the
            // position is taken from lightToWorld, so the six views follow the world axes however
            // the light itself is turned.
            for (const Matrix3& r : turns) maps_.push_back(ShadowMap::perspective(r * TransMatrix(pos), 1.62f, s));
        }
        for (ShadowMap& m : maps_) m.render(casters_.Scene(), world->Bounds());
        return 1;
    }

    // Map coordinates address the one map of a parallel or spot light.
    // The shaded point itself places it within its pixel for the filter.
    float Sample(ShadeContext& sc, float x, float y, float z, float xslope, float yslope) override {
        const ShadowMap* m = OneMap();
        if (!m) return 1.0f;
        const Point3 p = sc.P();
        const std::optional<ReceiverCasterFilter> own = OwnParts(sc);
        return m->litAt(Pixel(x), Pixel(y), z, -1, xslope, yslope, &p, own ? &*own : nullptr);
    }
    float Sample(ShadeContext& sc, Point3&, Color&) override {
        if (maps_.empty()) return 1.0f;
        const std::optional<ReceiverCasterFilter> own = OwnParts(sc);
        // The map (of an omni light's six) whose view holds the point.
        for (const ShadowMap& m : maps_) {
            // These only receive the projection's results; the return value is what picks the map.
            // Where two views overlap the first in maps_ wins, and a point in no view is lit.
            int c, r;
            float d;
            if (m.project(sc.P(), c, r, d)) return m.lit(sc.P(), own ? &*own : nullptr);
        }
        return 1.0f;
    }
    BOOL QuickSample(int x, int y, float z) override {
        const ShadowMap* m = OneMap();
        return !m || m->litPixel(x, y, z);
    }
    float FiltSample(int x, int y, float z, int level) override {
        const ShadowMap* m = OneMap();
        return m ? m->litAt(x, y, z, std::max(level, 0)) : 1.0f;
    }
    float LineSample(int x1, int y1, float z1, int x2, int y2, float z2) override {
        const ShadowMap* m = OneMap();
        return m ? m->litLine(x1, y1, z1, x2, y2, z2) : 1.0f;
    }
    // Keeps the maps: they stay until the next Update clears them or the generator is destroyed.
    void FreeBuffer() override {}
    bool GetShadowMapInfo(ShadowMapInfo& info) override {
        // info is left untouched on failure, which covers six maps as well as none. On success its
        // depth pointer leads into the map held by maps_, so it is valid only until the next
        // Update.
        const ShadowMap* m = OneMap();
        if (!m) return false;
        info.size = m->size();
        info.parallel = m->isParallel();
        info.scale = m->scale();
        info.lightToWorld = m->lightToWorld();
        info.worldToLight = m->worldToLight();
        info.depth = m->depth().data();
        info.owner = nullptr;
        return true;
    }

    float* GetDepthMap() override { return maps_.size() == 1 ? maps_[0].depth().data() : nullptr; }
    int GetMapSize() override { return maps_.size() == 1 ? maps_[0].size() : 0; }

private:
    const ShadowMap* OneMap() const { return maps_.size() == 1 ? &maps_[0] : nullptr; }
    // Parts of the sample's own node may let the light through to it (the
    // shadow cards of a cardel over the cardel itself).
    std::optional<ReceiverCasterFilter> OwnParts(ShadeContext& sc) const {
        // Needs both the render world of the last Update and the renderer's own context type; with
        // either absent the lookup runs without a filter for the sample's own node.
        auto* rsc = dynamic_cast<RenderShadeContext*>(&sc);
        if (!world_ || !rsc) return std::nullopt;
        return std::optional<ReceiverCasterFilter>(std::in_place, *world_, casters_.Owners(), *rsc);
    }
    // A map coordinate's pixel; the coordinates are whole numbers, a little
    // above them only through rounding.
    static int Pixel(float v) {
        // The small addition lifts a value just under a whole number over it, so 6.999995 gives 7.
        // The cast cuts towards zero, so -0.5 gives 0. Anything at or below -1, from 2^30 upwards
        // or not a number gives -1, because converting a float that int can't hold is undefined.
        v += 0.00001f;
        return v > -1 && v < 1073741824.0f ? int(v) : -1;
    }

    IParamBlock2* pb_;
    LightObject* light_;
    LightType type_ = OMNI_LIGHT;
    ShadowCasters casters_;
    const RenderWorld* world_ = nullptr;
    std::vector<ShadowMap> maps_;
};

class ShadowMapType : public SingleBlock<StdShadowMapType> {
public:
    explicit ShadowMapType(bool loading) {
        // A loading instance gets no block here, because one will arrive as reference 0. Clone
        // passes true for the same reason and lets CloneInto supply the copied block.
        if (!loading) shadowMapDesc.MakeAutoParamBlocks(this);
    }
    ~ShadowMapType() override { DeleteAllRefs(); }
    Class_ID ClassID() override { return kShadowMapID; }
    void GetClassName(MSTR& s) override { s = "Shadow Map"; }
    ShadowGenerator* CreateShadowGenerator(LightObject* light, INode*, ULONG) override {
        return new StdShadowMapGen(pblock_, light);
    }
    BOOL SupportStdMapInterface() override { return TRUE; }
    BOOL CanDoOmni() override { return TRUE; }
    int MapSize(TimeValue t) override { return pblock_ ? pblock_->GetInt(kMapSize, t) : 512; }
    void SetMapSize(TimeValue t, int s) override { pblock_->SetValue(kMapSize, t, s); }
    float MapRange(TimeValue t) override { return pblock_ ? pblock_->GetFloat(kSampleRange, t) : 4.0f; }
    void SetMapRange(TimeValue t, float r) override { pblock_->SetValue(kSampleRange, t, r); }
    float MapBias(TimeValue t) override { return pblock_ ? pblock_->GetFloat(kMapBias, t) : 1.0f; }
    void SetMapBias(TimeValue t, float b) override { pblock_->SetValue(kMapBias, t, b); }
    int AbsMapBias(TimeValue t) override { return pblock_ ? pblock_->GetInt(kAbsoluteBias, t) : 0; }
    void SetAbsMapBias(TimeValue t, int a) override { pblock_->SetValue(kAbsoluteBias, t, a); }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    ReferenceTarget* Clone(RemapDir& remap) override { return CloneInto(new ShadowMapType(true), remap); }
};
Animatable* MakeShadowMap(bool loading) { return new ShadowMapType(loading); }

// ---------------------------------------------------------------- ray traced
class RayTracedGen : public ShadowGenerator {
public:
    RayTracedGen(IParamBlock2* pb, LightObject* light) : pb_(pb) {
        LightState ls;
        Interval v = FOREVER;
        if (light) light->EvalLightState(0, v, ls);
        parallel_ = ls.type == DIRECT_LIGHT;
    }
    int Update(TimeValue t, const RendContext&, RenderGlobalContext* rgc, Matrix3& lightToWorld, float, float,
               float) override {
        // No map is prepared; this only records what Sample needs. The result is 1 when rgc is a
        // RenderWorld and 0 otherwise, in which case Sample leaves the filter unchanged.
        world_ = dynamic_cast<RenderWorld*>(rgc);
        bias_ = pb_ ? pb_->GetFloat(kRayBias, t) : 0.2f;
        lightToWorld_ = lightToWorld;
        return world_ != nullptr;
    }
    float Sample(ShadeContext& sc, Point3&, Color& filter) override {
        auto* rsc = dynamic_cast<RenderShadeContext*>(&sc);
        if (!world_ || !rsc) return 1;
        // Towards the light: along its axis, or to its position.
        Point3 toLight = lightToWorld_.GetRow(2);
        // A parallel light has no position to stop at, so its ray gets a length that is endless in
        // practice. For other lights the distance is that to the light, so that objects beyond it
        // cast no shadow.
        float distance = 1e30f;
        if (!parallel_) {
            const Point3 d = lightToWorld_.GetTrans() - sc.P();
            distance = d.Length();
            toLight = Normalize(d);
        } else {
            toLight = Normalize(toLight);
        }
        const Point3 org = world_->ShadowRayOrigin(sc, toLight, bias_);
        // The shadow is returned through the filter colour, multiplied into what it already holds:
        // 0.5 with a transmission of 0.4 becomes 0.2. The constant 1 below keeps the same shadow
        // from being reported twice.
        filter = filter * world_->Transmission(org, toLight, distance, *rsc);
        return 1;
    }

private:
    IParamBlock2* pb_;
    RenderWorld* world_ = nullptr;
    float bias_ = 0.2f;
    bool parallel_ = false;
    Matrix3 lightToWorld_;
};

class RayTracedType : public SingleBlock<ShadowType> {
public:
    explicit RayTracedType(bool loading) {
        if (!loading) rayTracedDesc.MakeAutoParamBlocks(this);
    }
    ~RayTracedType() override { DeleteAllRefs(); }
    Class_ID ClassID() override { return kRayTracedID; }
    void GetClassName(MSTR& s) override { s = "Ray Traced"; }
    ShadowGenerator* CreateShadowGenerator(LightObject* light, INode*, ULONG) override {
        return new RayTracedGen(pblock_, light);
    }
    float RayBias(TimeValue t) override { return pblock_ ? pblock_->GetFloat(kRayBias, t) : 0.2f; }
    void SetRayBias(TimeValue t, float b) override { pblock_->SetValue(kRayBias, t, b); }
    BOOL CanDoOmni() override { return TRUE; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    ReferenceTarget* Clone(RemapDir& remap) override { return CloneInto(new RayTracedType(true), remap); }
};
Animatable* MakeRayTraced(bool loading) { return new RayTracedType(loading); }
}  // namespace

void RegisterShadowTypes() {
    RegisterClass(&shadowMapDesc, "");
    RegisterClass(&rayTracedDesc, "");
}
}  // namespace host

// Passing false makes a fresh object with its own default block rather than one awaiting a load.
StdShadowMapType* NewDefaultShadowMapType() { return new host::ShadowMapType(false); }
