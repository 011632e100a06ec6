#pragma once
#include "shared/host/ClassDesc.h"
#include "shared/host/IMtlRenderCompatibility.h"

// The Cardels Material's class. It also tells the host that the material
// works with every renderer.
class CMatClassDesc : public ClassDesc2, public IMtlRender_Compatibility_MtlBase {
public:
    CMatClassDesc() : IMtlRender_Compatibility_MtlBase(this) {}
    int IsPublic() override { return TRUE; }
    // A new material is reset unless a scene file fills it.
    void* Create(BOOL loading = FALSE) override;
    const TCHAR* ClassName() override;
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }
    Class_ID ClassID() override;
    const TCHAR* Category() override;
    const TCHAR* InternalName() override { return "CMat"; }
    HINSTANCE HInstance() override;

    bool IsCompatibleWithRenderer(ClassDesc&) override { return true; }
};

extern CMatClassDesc cmatDesc;
