#pragma once
#include "ShaderRegistry.h"
#include "shared/host/MrShaderTranslation.h"
#include "shared/host/Mtl.h"
#include <memory>
#include <string>

namespace host::mray {
// The host object of a shader made by the shader-creation service: a
// texture map with one parameter block made from the shader's declaration
// (reference 0), found by the shader interface ID. The scanline renderer
// cannot run shaders, so as a map it answers black.
class MrShaderMap : public Texmap, public imrShader {
public:
    MrShaderMap(std::shared_ptr<const ShaderEntry> entry, std::string name);
    ~MrShaderMap() override;

    Class_ID ClassID() override;
    void GetClassName(MSTR& s) override { s = "mental ray shader"; }
    BaseInterface* GetInterface(Interface_ID id) override;
    void* GetInterface(ULONG id) override { return Texmap::GetInterface(id); }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? pblock_ : nullptr; }
    void SetReference(int i, RefTargetHandle t) override;
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    int NumSubs() override { return 1; }
    Animatable* SubAnim(int i) override { return i == 0 ? pblock_ : nullptr; }
    MSTR SubAnimName(int) override { return "Parameters"; }
    int SubNumToRefNum(int i) override { return i == 0 ? 0 : -1; }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? pblock_ : nullptr; }
    IParamBlock2* GetParamBlockByID(BlockID id) override { return id == 0 ? pblock_ : nullptr; }
    ReferenceTarget* Clone(RemapDir& remap) override;

    // imrShader
    ReferenceTarget& GetReferenceTarget() override { return *this; }
    IParamBlock2* GetParametersParamBlock() override { return pblock_; }
    const TCHAR* GetDeclarationName() override { return entry_->decl.name.c_str(); }
    const TCHAR* GetName() override { return name_.c_str(); }

    const ShaderEntry& Entry() const { return *entry_; }

private:
    std::shared_ptr<const ShaderEntry> entry_;
    std::string name_;
    IParamBlock2* pblock_ = nullptr;
};
}  // namespace host::mray
