#pragma once
#include "Interval.h"
#include "Reference.h"
#include "Tab.h"

// The host's translation services for its "mental ray" renderer: before a
// render, every material becomes a material phenomenon made of shaders.
// A shader is a host object (a texture map) made by the renderer from a
// shader declaration; its parameters are a parameter block whose internal
// names are the declaration's parameter names, and a parameter connected
// to another shader (or to a host map) is the parameter "NAME.shader".

class IParamBlock2;

// The interface of a shader's host object.
inline constexpr Interface_ID IMRSHADER_INTERFACE_ID{0x3B2F7B97, 0x05766E45};
// A material's translation into its own material phenomenon.
inline constexpr Interface_ID IMRMTLPHENTRANSLATION_INTERFACE_ID{0x5F970A9C, 0x65E75DE4};

// A shader as the host holds it.
class HOST_API imrShader : public BaseInterface {
public:
    Interface_ID GetID() override { return IMRSHADER_INTERFACE_ID; }
    // The host object that stands for the shader (a texture map).
    virtual ReferenceTarget& GetReferenceTarget() = 0;
    // Its parameters; null when the declaration has none.
    virtual IParamBlock2* GetParametersParamBlock() = 0;
    // The declaration it was made from, and its name (declaration and suffix).
    virtual const TCHAR* GetDeclarationName() = 0;
    virtual const TCHAR* GetName() = 0;
};

// The shader interface of a host object, or null.
inline imrShader* GetMRShaderInterface(Animatable* a) {
    return a ? static_cast<imrShader*>(a->GetInterface(IMRSHADER_INTERFACE_ID)) : nullptr;
}

// The renderer's service that makes shaders by declaration name.
class HOST_API imrShaderCreation {
public:
    virtual ~imrShaderCreation() = default;
    // A new shader of the declaration, named from it and `nameSuffix`; null
    // when the renderer knows no such declaration. Nothing holds the new
    // host object: whoever asked puts it into a reference.
    virtual imrShader* CreateShader(const TCHAR* declarationName, const TCHAR* nameSuffix) = 0;
};

// What the renderer offers a material while it translates it.
class HOST_API imrTranslation {
public:
    virtual ~imrTranslation() = default;
    virtual TimeValue GetTime() = 0;
    virtual imrShaderCreation& GetShaderCreation() = 0;
};

using AdditionalDependencyTable = Tab<ReferenceTarget*>;

// A host object that translates itself into a shader.
class HOST_API imrShaderTranslation : public BaseInterface {
public:
    // The shader standing for the object, made (through `shaderCreation`)
    // when it does not exist yet.
    virtual imrShader* GetMRShader(imrShaderCreation& shaderCreation) = 0;
    // Lets go of the shaders GetMRShader made; the next render makes new ones.
    virtual void ReleaseMRShader() = 0;
    // Whether the host should translate the object's own parameter blocks
    // into the shader's parameters by itself.
    virtual bool NeedsAutomaticParamBlock2Translation() = 0;
    // Sets the shader's parameters for the time t; may narrow `valid`.
    virtual void TranslateParameters(imrTranslation& translation, imrShader* shader, TimeValue t, Interval& valid) = 0;
    // Further host objects the translation depends on.
    virtual void GetAdditionalReferenceDependencies(AdditionalDependencyTable& refTargets) = 0;
};

// A material that translates itself into a material phenomenon (a shader
// whose slots "surface", "shadow", ... hold the shaders that render it).
class HOST_API imrMaterialPhenomenonTranslation : public imrShaderTranslation {
public:
    Interface_ID GetID() override { return IMRMTLPHENTRANSLATION_INTERFACE_ID; }
    // Whether the material editor's sample should be rendered with the phenomenon.
    virtual bool SupportsMtlEditorSwatch() = 0;
};

// The material-phenomenon translation a material offers, or null.
inline imrMaterialPhenomenonTranslation* GetMtlPhenomenonTranslation(Animatable* a) {
    return a ? static_cast<imrMaterialPhenomenonTranslation*>(a->GetInterface(IMRMTLPHENTRANSLATION_INTERFACE_ID))
             : nullptr;
}
