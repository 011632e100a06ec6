#pragma once
#include "CMatParams.h"
#include "shared/ClassIds.h"
#include "shared/host/MrShaderTranslation.h"
#include "shared/host/Mtl.h"
#include "shared/host/RefSlots.h"

struct CardelFace;

// References 4 to 8: the shaders of the "mental ray" translation.
inline constexpr int kCMatShaderRefs = kRefLastShader - kRefFirstShader + 1;

// The Cardels Material: wraps a base material and adds what cardels need.
// It answers the Cardels object's AutoSize with its width and height, bends
// the shading normal to even out the lighting of flat cards, applies each
// cardel's (or Arbora tree's) tint, hides the shadow cards from the camera
// and turns them into shadow masks driven by its two shadow maps. Under
// the "mental ray" renderer it translates itself into a material
// phenomenon of the AShader shaders (CMatTranslation.cpp).
//
// Shade keeps no state and only reads the parameters, the objects and the
// cardel records, so the renderer's threads may call it at once.
class CMat : public Mtl, public imrMaterialPhenomenonTranslation {
public:
    // `loading`: a scene file (or Clone) fills the material, so it is not
    // reset and its block arrives through the references.
    explicit CMat(bool loading = false);
    ~CMat() override;

    // ---- identity and interfaces
    Class_ID ClassID() override { return CMAT_CLASS_ID; }
    void GetClassName(MSTR& s) override;
    void DeleteThis() override { delete this; }
    void* GetInterface(ULONG id) override;
    BaseInterface* GetInterface(Interface_ID id) override;

    // ---- references, parameter block, sub-animatables
    int NumRefs() override { return refs_.kCount; }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override;
    IParamBlock2* GetParamBlockByID(BlockID id) override;
    int NumSubs() override { return 3; }
    Animatable* SubAnim(int i) override;
    MSTR SubAnimName(int i) override;
    int SubNumToRefNum(int i) override;

    // ---- sub-materials and sub-maps
    int NumSubMtls() override { return 1; }
    Mtl* GetSubMtl(int i) override;
    void SetSubMtl(int i, Mtl* m) override;
    MSTR GetSubMtlSlotName(int i) override;
    int NumSubTexmaps() override { return 2; }
    Texmap* GetSubTexmap(int i) override;
    void SetSubTexmap(int i, Texmap* m) override;
    MSTR GetSubTexmapSlotName(int i) override;

    // ---- update, validity, editing
    void Reset() override;
    void Update(TimeValue t, Interval& valid) override;
    Interval Validity(TimeValue t) override;
    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override;

    // ---- what the base material answers
    Color GetAmbient(int mtlNum = 0, BOOL backFace = FALSE) override;
    Color GetDiffuse(int mtlNum = 0, BOOL backFace = FALSE) override;
    Color GetSpecular(int mtlNum = 0, BOOL backFace = FALSE) override;
    float GetShininess(int mtlNum = 0, BOOL backFace = FALSE) override;
    float GetShinStr(int mtlNum = 0, BOOL backFace = FALSE) override;
    float GetXParency(int mtlNum = 0, BOOL backFace = FALSE) override;
    float WireSize(int mtlNum = 0, BOOL backFace = FALSE) override;
    float GetSelfIllum(int = 0, BOOL = FALSE) override { return 0; }
    Color GetSelfIllumColor(int = 0, BOOL = FALSE) override { return Color(0, 0, 0); }
    float EvalDisplacement(ShadeContext& sc) override;
    Interval DisplacementValidity(TimeValue t) override;

    void Shade(ShadeContext& sc) override;

    // ---- persistence and copies
    int Save(ISave* isave) override;
    int Load(ILoad* iload) override;
    ReferenceTarget* Clone(RemapDir& remap) override;

    // ---- the "mental ray" translation (CMatTranslation.cpp)
    imrShader* GetMRShader(imrShaderCreation& shaderCreation) override;
    void ReleaseMRShader() override;
    bool NeedsAutomaticParamBlock2Translation() override { return false; }
    void TranslateParameters(imrTranslation& translation, imrShader* shader, TimeValue t, Interval& valid) override;
    void GetAdditionalReferenceDependencies(AdditionalDependencyTable&) override {}
    bool SupportsMtlEditorSwatch() override { return false; }

    Mtl* BaseMaterial();
    Texmap* VShadowMap();
    Texmap* HShadowMap();

private:
    void ShadeNormal(ShadeContext& sc, const CardelFace& face, Mtl* base);
    void ShadeShadow(ShadeContext& sc, const CardelFace& face, Mtl* base);
    // Shows a parameter's new value in the open rollout, if it shows this material.
    void RefreshControl(ParamID id);
    // Keeps the shader interface of a shader put into references 4 to 8.
    void SetShaderReference(int i, RefTargetHandle target);

    RefSlots<kCMatNumRefs> refs_;
    Interval valid_ = NEVER;
    imrShader* shaders_[kCMatShaderRefs] = {};  // of references 4 to 8
};
