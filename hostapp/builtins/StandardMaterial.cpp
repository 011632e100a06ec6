/*
 * Shades a surface with a diffuse colour, a highlight, an opacity and two optional texture maps.
 * Update copies the block's parameters and map pointers into members and tracks how long they
 * hold; Shade reads those members, not the block, so Update has to come first for each time
 * shaded. A change message from a reference voids the tracked interval, and the next Update reads
 * everything again.
 */
#include "MaterialModule.h"
#include "Materials.h"
#include "SingleBlock.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "shared/ClassIds.h"
#include "shared/host/ClassDesc.h"
#include "shared/host/Mtl.h"
#include "shared/host/ParamBlock2.h"
#include "shared/host/ShadeContext.h"
#include <algorithm>
#include <cmath>

namespace host {
namespace {
// These are block ids, not slot numbers: the opacity map is parameter 2 but slot 6. GetSubTexmap
// and SetSubTexmap translate between them.
enum { kDiffuse, kDiffuseMap, kOpacityMap, kOpacity, kSpecularLevel, kGlossiness };
// The standard material's sub-map slots; the diffuse map is slot 1 and the
// opacity map slot 6, as other plug-ins find them.
constexpr int kSlots = 12, kDiffuseSlot = 1, kOpacitySlot = 6;
const char* kSlotNames[kSlots] = {"Ambient Color", "Diffuse Color",     "Specular Color", "Specular Level",
                                  "Glossiness",    "Self-Illumination", "Opacity",        "Filter Color",
                                  "Bump",          "Reflection",        "Refraction",     "Displacement"};

Animatable* MakeStandard(bool loading);
BuiltinClassDesc standardDesc("Standard", "Standard", MATERIAL_CLASS_ID, STANDARD_MATERIAL_CLASS_ID, "Materials",
                              MaterialModule, MakeStandard);

ParamBlockDesc2 standardParams(
    {.id = 0, .name = "params", .owner = &standardDesc, .flags = P_AUTO_CONSTRUCT, .ref = 0, .rollout = {}},
    {
        Param(kDiffuse, "diffuse", TYPE_RGBA, P_ANIMATABLE).Default(Color(0.6f, 0.6f, 0.6f)),
        Param(kDiffuseMap, "diffuseMap", TYPE_TEXMAP),
        Param(kOpacityMap, "opacityMap", TYPE_TEXMAP),
        Param(kOpacity, "opacity", TYPE_FLOAT, P_ANIMATABLE).Default(100.0f).Range(0.0f, 100.0f),
        Param(kSpecularLevel, "specularLevel", TYPE_FLOAT, P_ANIMATABLE).Default(10.0f).Range(0.0f, 999.0f),
        Param(kGlossiness, "glossiness", TYPE_FLOAT, P_ANIMATABLE).Default(25.0f).Range(0.0f, 100.0f),
    });

class StandardMaterial : public SingleBlock<Mtl> {
public:
    explicit StandardMaterial(bool loading) {
        if (!loading) standardDesc.MakeAutoParamBlocks(this);
    }
    ~StandardMaterial() override { DeleteAllRefs(); }

    Class_ID ClassID() override { return STANDARD_MATERIAL_CLASS_ID; }
    void GetClassName(MSTR& s) override { s = "Standard"; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage msg) override {
        if (msg == REFMSG_CHANGE) valid_ = NEVER;
        return REF_SUCCEED;
    }

    int NumSubTexmaps() override { return kSlots; }
    Texmap* GetSubTexmap(int i) override {
        if (!pblock_) return nullptr;
        if (i == kDiffuseSlot) return pblock_->GetTexmap(kDiffuseMap);
        if (i == kOpacitySlot) return pblock_->GetTexmap(kOpacityMap);
        return nullptr;
    }
    void SetSubTexmap(int i, Texmap* m) override {
        if (!pblock_) return;
        if (i == kDiffuseSlot) pblock_->SetValue(kDiffuseMap, 0, m);
        if (i == kOpacitySlot) pblock_->SetValue(kOpacityMap, 0, m);
    }
    MSTR GetSubTexmapSlotName(int i) override { return i >= 0 && i < kSlots ? kSlotNames[i] : ""; }

    // Reads the parameters once for the frame; shading then only reads
    // what was cached, from any thread.
    void Update(TimeValue t, Interval& valid) override {
        if (!valid_.InInterval(t)) {
            // Starts unlimited and is narrowed by the values and maps below, so the cache counts
            // as good only while all of them hold.
            valid_ = FOREVER;
            if (pblock_) {
                pblock_->GetValue(kDiffuse, t, diffuse_, valid_);
                pblock_->GetValue(kOpacity, t, opacity_, valid_);
                pblock_->GetValue(kSpecularLevel, t, specLevel_, valid_);
                pblock_->GetValue(kGlossiness, t, gloss_, valid_);
                diffuseMap_ = pblock_->GetTexmap(kDiffuseMap);
                opacityMap_ = pblock_->GetTexmap(kOpacityMap);
            }
            for (Texmap* m : {diffuseMap_, opacityMap_})
                if (m) m->Update(t, valid_);
        }
        valid &= valid_;
    }
    Interval Validity(TimeValue t) override {
        Interval v = FOREVER;
        // Asking for the validity refreshes the cached values for t as a side effect, so it must
        // not run while other threads are shading.
        Update(t, v);
        return v;
    }
    Color GetDiffuse(int, BOOL) override { return diffuse_; }
    Color GetAmbient(int, BOOL) override { return diffuse_; }
    // Uses the opacity value alone: 75 gives 0.25, whatever an opacity map holds.
    float GetXParency(int, BOOL) override { return 1 - opacity_ / 100; }

    void Shade(ShadeContext& sc) override {
        // An opacity map replaces the value rather than scaling it. The clamp keeps the
        // transparency below between 0 and 1 when a map returns more or less.
        const float op = std::clamp(opacityMap_ ? opacityMap_->EvalMono(sc) : opacity_ / 100, 0.0f, 1.0f);
        // A sample that lets everything through shows nothing of its own:
        // no map to read, no light to ask (nor its shadow rays).
        if (sc.mode == SCMODE_SHADOW || op <= 0) {
            // In shadow mode just the transparency counts: an opacity of 0.3 passes 0.7 of the
            // light.
            sc.out.c = Color(0, 0, 0);
            sc.out.t = Color(1 - op, 1 - op, 1 - op);
            return;
        }
        Color base = diffuse_;
        if (diffuseMap_) {
            AColor a = diffuseMap_->EvalColor(sc);
            base = Color(a.r, a.g, a.b);
        }
        const Point3 n = sc.Normal(), v = sc.V();
        // Each 10 points of glossiness double the exponent: 0 gives 2, 25 about 11.3 and 100 gives
        // 2048.
        const float exponent = std::pow(2.0f, gloss_ / 10.0f) * 2.0f;
        Color diffuse = sc.AmbientLight() * base, specular(0, 0, 0);
        for (int i = 0; i < sc.NumLights(); ++i) {
            Color col;
            Point3 dir;
            float dotNL = 0, coef = 0;
            if (!sc.Light(i)->Illuminate(sc, n, col, dir, dotNL, coef)) continue;
            diffuse += col * base * coef;
            if (specLevel_ > 0) {
                // v runs from the eye towards the surface, so subtracting it gives the half vector
                // between the light and the viewer.
                const Point3 h = Normalize(dir - v);
                // The dot product is held at 0 or more because pow of a negative base with a
                // fractional exponent is not a number. A level of 10 scales the highlight by 0.1.
                specular += col * (specLevel_ / 100 * std::pow(std::max(0.0f, DotProd(n, h)), exponent));
            }
        }
        // The colour is already weighted by opacity, highlight included, so at 0.25 a quarter of
        // it remains while out.t lets 0.75 of the background through.
        sc.out.c = (diffuse + specular) * op;
        sc.out.t = Color(1 - op, 1 - op, 1 - op);
    }

    ReferenceTarget* Clone(RemapDir& remap) override { return CloneInto(new StandardMaterial(true), remap); }

private:
    Interval valid_ = NEVER;
    // The starting values match the block's defaults and are what Shade uses for an object without
    // a block.
    Color diffuse_{0.6f, 0.6f, 0.6f};
    float opacity_ = 100, specLevel_ = 10, gloss_ = 25;
    Texmap *diffuseMap_ = nullptr, *opacityMap_ = nullptr;
};

Animatable* MakeStandard(bool loading) { return new StandardMaterial(loading); }
}  // namespace

void RegisterStandardMaterial() { RegisterClass(&standardDesc, ""); }
}  // namespace host
