#pragma once
#include "cardels/CardelsClassDesc.h"

// The Surf modifier's class: makes new modifiers and owns the descriptor of
// their parameter block.
class CdsurfClassDesc : public CardelsClassDesc {
public:
    CdsurfClassDesc();
    void* Create(BOOL loading = FALSE) override;
    SClass_ID SuperClassID() override;
    Class_ID ClassID() override;
    const TCHAR* InternalName() override { return "Cdsurf"; }
};

extern CdsurfClassDesc cdsurfDesc;
