// The Cardels Material under the host's "mental ray" renderer: it becomes a
// material phenomenon made from the host's default one, whose surface is
// the AShader library's as_texture and whose shadow is its as_shadow, with
// the base material's picture and mask and the material's own shadow maps
// connected to them. The five shaders live in references 4 to 8 from the
// first GetMRShader of a render to ReleaseMRShader.
#include "CMat.h"
#include "shared/host/Assert.h"
#include <cctype>

namespace {
// The shaders of references 4 to 8, in order, by declaration.
constexpr const char* kShaderDeclarations[kCMatShaderRefs] = {"max_default_mtl_phen", "max_ShaderList",
                                                              "max_ShaderList", "as_texture", "as_shadow"};
enum { kPhenomenon, kShaderList1, kShaderList2, kTextureShader, kShadowShader };

// The standard material's sub-maps the translation connects.
constexpr int kDiffuseSubMap = 1, kOpacitySubMap = 6;

bool SameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

// The first parameter of the block whose internal name is `name`, whatever
// the case; -1 when it has none.
ParamID FindByName(IParamBlock2* pb, const char* name) {
    for (int i = 0; i < pb->NumParams(); ++i) {
        const ParamID id = pb->IndextoID(i);
        if (SameName(pb->GetParamDef(id).int_name, name)) return id;
    }
    return -1;
}

// Sets a parameter by name at time 0, index 0. A name the block does not
// have is an internal error, and nothing is set.
template <class T>
void SetByName(IParamBlock2* pb, const char* name, T value) {
    const ParamID id = FindByName(pb, name);
    const bool blockHasTheParameter = id >= 0;
    DbgAssert(blockHasTheParameter);
    if (blockHasTheParameter) pb->SetValue(id, 0, value, 0);
}

ReferenceTarget* None() { return nullptr; }

// The parameter block of a shader whose host object must be a texture map.
IParamBlock2* MapShaderBlock(imrShader* shader) {
    const bool shaderIsATextureMap = shader && shader->GetReferenceTarget().SuperClassID() == TEXMAP_CLASS_ID;
    DbgAssert(shaderIsATextureMap);
    IParamBlock2* pb = shaderIsATextureMap ? shader->GetParametersParamBlock() : nullptr;
    DbgAssert(!shaderIsATextureMap || pb);
    return pb;
}
}  // namespace

BaseInterface* CMat::GetInterface(Interface_ID id) {
    if (id == IMRMTLPHENTRANSLATION_INTERFACE_ID) return static_cast<imrMaterialPhenomenonTranslation*>(this);
    return Mtl::GetInterface(id);
}

void CMat::SetShaderReference(int i, RefTargetHandle target) {
    imrShader*& shader = shaders_[i - kRefFirstShader];
    shader = GetMRShaderInterface(target);
    // These references hold shaders only.
    DbgAssert(!target || shader);
}

imrShader* CMat::GetMRShader(imrShaderCreation& shaderCreation) {
    if (RefTargetHandle second = GetReference(kRefSBase)) return GetMRShaderInterface(second);
    if (shaders_[kPhenomenon]) return shaders_[kPhenomenon];
    const MSTR suffix = GetFullName();
    for (int i = 0; i < kCMatShaderRefs; ++i) {
        imrShader* made = shaderCreation.CreateShader(kShaderDeclarations[i], suffix.c_str());
        ReplaceReference(kRefFirstShader + i, made ? &made->GetReferenceTarget() : nullptr);
    }
    bool allFiveShadersMade = true;
    for (imrShader* s : shaders_) allFiveShadersMade = allFiveShadersMade && s;
    DbgAssert(allFiveShadersMade);
    return shaders_[kPhenomenon];
}

void CMat::ReleaseMRShader() {
    for (int i = kRefFirstShader; i <= kRefLastShader; ++i) DeleteReference(i);
}

void CMat::TranslateParameters(imrTranslation&, imrShader* shader, TimeValue, Interval&) {
    const bool translatingItsPhenomenon = GetParamBlock(0) && shaders_[kPhenomenon] && shader == shaders_[kPhenomenon];
    DbgAssert(translatingItsPhenomenon);
    if (!translatingItsPhenomenon) return;
    // Only the standard material is translated; any other keeps the
    // phenomenon's defaults, with neither shader connected.
    Mtl* base = BaseMaterial();
    if (GetReference(kRefSBase) || !base || base->ClassID() != STANDARD_MATERIAL_CLASS_ID) return;
    IParamBlock2* phenomenon = shaders_[kPhenomenon]->GetParametersParamBlock();
    DbgAssert(phenomenon);
    if (!phenomenon) return;
    Texmap* diffuse = base->GetSubTexmap(kDiffuseSubMap);
    Texmap* opacity = base->GetSubTexmap(kOpacitySubMap);

    if (IParamBlock2* texture = MapShaderBlock(shaders_[kTextureShader])) {
        if (diffuse) SetByName(texture, "texture.shader", diffuse);
        if (opacity) SetByName(texture, "opacity.shader", opacity);
    }
    if (IParamBlock2* shadow = MapShaderBlock(shaders_[kShadowShader])) {
        // Without a vertical shadow map the picture's own mask shapes the card.
        SetByName(shadow, "vshadow.shader", VShadowMap() ? VShadowMap() : opacity);
        if (Texmap* h = HShadowMap()) SetByName(shadow, "hshadow.shader", h);
    }
    auto shaderObject = [&](int i) { return shaders_[i] ? &shaders_[i]->GetReferenceTarget() : nullptr; };
    SetByName(phenomenon, "opaque", 0);
    SetByName(phenomenon, "displace", None());
    SetByName(phenomenon, "shadow", shaderObject(kShadowShader));
    for (const char* unused : {"volume", "environment", "contour", "photonVol", "lightMap"})
        SetByName(phenomenon, unused, None());
    if (FindByName(phenomenon, "surface") >= 0) SetByName(phenomenon, "surface", shaderObject(kTextureShader));
    if (FindByName(phenomenon, "photon") >= 0) SetByName(phenomenon, "photon", None());
}
