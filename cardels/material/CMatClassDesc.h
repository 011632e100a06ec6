#pragma once
#include "cardels/CardelsClassDesc.h"
#include "shared/host/IMtlRenderCompatibility.h"

// The Cardels Material's class. It also tells the host that the material
// works with every renderer.
class CMatClassDesc : public CardelsClassDesc, public IMtlRender_Compatibility_MtlBase {
public:
    CMatClassDesc();
    // A new material is reset unless a scene file fills it.
    void* Create(BOOL loading = FALSE) override;
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }
    Class_ID ClassID() override;
    const TCHAR* InternalName() override { return "CMat"; }

    bool IsCompatibleWithRenderer(ClassDesc&) override { return true; }
};

extern CMatClassDesc cmatDesc;
