#pragma once
#include "cardels/CardelsClassDesc.h"

// The Look modifier's class: makes new modifiers and owns the descriptors
// of their two parameter blocks.
class CdcamClassDesc : public CardelsClassDesc {
public:
    CdcamClassDesc();
    void* Create(BOOL loading = FALSE) override;
    SClass_ID SuperClassID() override;
    Class_ID ClassID() override;
    const TCHAR* InternalName() override { return "Cdcam"; }
};

extern CdcamClassDesc cdcamDesc;
