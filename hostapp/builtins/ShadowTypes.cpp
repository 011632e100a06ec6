#include "ShadowTypes.h"
#include "SingleBlock.h"
#include "hostapp/render/RenderWorld.h"
#include "hostapp/render/core/ShadowMap.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "shared/host/ClassDesc.h"
#include "shared/host/ParamBlock2.h"
#include "shared/host/ShadeContext.h"
#include "shared/host/ShadowType.h"
#include <cmath>

namespace host {
namespace {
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
class StdShadowMapGen : public StdShadowMapGenerator {
public:
    explicit StdShadowMapGen(IParamBlock2* pb) : pb_(pb) {}
    int Update(TimeValue t, RenderGlobalContext* rgc, const ShadowView& view) override {
        auto* world = dynamic_cast<RenderWorld*>(rgc);
        if (!world) return 0;
        ShadowMapSettings s;
        if (pb_) {
            s.size = pb_->GetInt(kMapSize, t);
            s.bias = pb_->GetFloat(kMapBias, t);
            s.sampleRange = pb_->GetFloat(kSampleRange, t);
            s.absoluteBias = pb_->GetInt(kAbsoluteBias, t) != 0;
        }
        maps_.clear();
        if (view.parallel) {
            maps_.push_back(ShadowMap::Parallel(view.lightToWorld, view.width, s));
        } else if (view.fov > 0 && view.fov < 3.1f && !omni_) {
            maps_.push_back(ShadowMap::Perspective(view.lightToWorld, view.fov, s));
        } else {
            // An omni light: six maps of a little over a quarter turn each,
            // one per axis direction.
            const Point3 pos = view.lightToWorld.GetTrans();
            const float quarter = 1.5707964f, half = 3.1415927f;
            const Matrix3 turns[6] = {RotateYMatrix(quarter),
                                      RotateYMatrix(-quarter),
                                      RotateXMatrix(-quarter),
                                      RotateXMatrix(quarter),
                                      Matrix3(),
                                      RotateXMatrix(half)};
            for (const Matrix3& r : turns) maps_.push_back(ShadowMap::Perspective(r * TransMatrix(pos), 1.62f, s));
        }
        for (ShadowMap& m : maps_) m.Render(world->Casters(), world->Bounds());
        return 1;
    }
    float Sample(ShadeContext& sc, const Point3&, float, Color& filter) override {
        filter = Color(1, 1, 1);
        if (maps_.size() == 1) return maps_[0].Lit(sc.P());
        // The omni map whose axis points nearest to the sample.
        float lit = 1;
        for (const ShadowMap& m : maps_) {
            int c, r;
            float d;
            if (m.Project(sc.P(), c, r, d)) return m.Lit(sc.P());
        }
        return lit;
    }
    float* GetDepthMap() override { return maps_.empty() ? nullptr : maps_[0].Depth().data(); }
    int GetMapSize() override { return maps_.empty() ? 0 : maps_[0].Size(); }
    bool omni_ = false;

private:
    IParamBlock2* pb_;
    std::vector<ShadowMap> maps_;
};

class ShadowMapType : public SingleBlock<StdShadowMapType> {
public:
    explicit ShadowMapType(bool loading) {
        if (!loading) shadowMapDesc.MakeAutoParamBlocks(this);
    }
    ~ShadowMapType() override { DeleteAllRefs(); }
    Class_ID ClassID() override { return kShadowMapID; }
    void GetClassName(MSTR& s) override { s = "Shadow Map"; }
    ShadowGenerator* CreateShadowGenerator(LightObject* light, INode*, ULONG) override {
        auto* g = new StdShadowMapGen(pblock_);
        Interval v = FOREVER;
        LightState ls;
        if (light) light->EvalLightState(0, v, ls);
        g->omni_ = ls.type == OMNI_LIGHT;
        return g;
    }
    BOOL CanDoOmni() override { return TRUE; }
    void SetMapRange(TimeValue t, float r) override { pblock_->SetValue(kSampleRange, t, r); }
    void SetMapSize(TimeValue t, int s) override { pblock_->SetValue(kMapSize, t, s); }
    void SetMapBias(TimeValue t, float b) override { pblock_->SetValue(kMapBias, t, b); }
    void SetAbsMapBias(TimeValue t, int a) override { pblock_->SetValue(kAbsoluteBias, t, a); }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    ReferenceTarget* Clone(RemapDir& remap) override { return CloneInto(new ShadowMapType(true), remap); }
};
Animatable* MakeShadowMap(bool loading) { return new ShadowMapType(loading); }

// ---------------------------------------------------------------- ray traced
class RayTracedGen : public ShadowGenerator {
public:
    explicit RayTracedGen(IParamBlock2* pb) : pb_(pb) {}
    int Update(TimeValue t, RenderGlobalContext* rgc, const ShadowView&) override {
        world_ = dynamic_cast<RenderWorld*>(rgc);
        bias_ = pb_ ? pb_->GetFloat(kRayBias, t) : 0.2f;
        return world_ != nullptr;
    }
    float Sample(ShadeContext& sc, const Point3& toLight, float distance, Color& filter) override {
        filter = Color(1, 1, 1);
        auto* rsc = dynamic_cast<RenderShadeContext*>(&sc);
        if (!world_ || !rsc) return 1;
        const Point3 org = world_->ShadowRayOrigin(sc, toLight, bias_);
        filter = world_->Transmission(org, toLight, distance, rsc->Scratch());
        return 1;
    }

private:
    IParamBlock2* pb_;
    RenderWorld* world_ = nullptr;
    float bias_ = 0.2f;
};

class RayTracedType : public SingleBlock<ShadowType> {
public:
    explicit RayTracedType(bool loading) {
        if (!loading) rayTracedDesc.MakeAutoParamBlocks(this);
    }
    ~RayTracedType() override { DeleteAllRefs(); }
    Class_ID ClassID() override { return kRayTracedID; }
    void GetClassName(MSTR& s) override { s = "Ray Traced"; }
    ShadowGenerator* CreateShadowGenerator(LightObject*, INode*, ULONG) override { return new RayTracedGen(pblock_); }
    BOOL CanDoOmni() override { return TRUE; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    ReferenceTarget* Clone(RemapDir& remap) override { return CloneInto(new RayTracedType(true), remap); }
};
Animatable* MakeRayTraced(bool loading) { return new RayTracedType(loading); }
}  // namespace

StdShadowMapType* NewDefaultShadowMapType() { return new ShadowMapType(false); }

void RegisterShadowTypes() {
    RegisterClass(&shadowMapDesc, "");
    RegisterClass(&rayTracedDesc, "");
}
}  // namespace host
