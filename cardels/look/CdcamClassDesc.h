#pragma once
#include "shared/host/ClassDesc.h"

// The Look modifier's class: makes new modifiers and owns the descriptors
// of their two parameter blocks.
class CdcamClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL loading = FALSE) override;
    const TCHAR* ClassName() override;
    SClass_ID SuperClassID() override;
    Class_ID ClassID() override;
    const TCHAR* Category() override;
    const TCHAR* InternalName() override { return "Cdcam"; }
    HINSTANCE HInstance() override;
};

extern CdcamClassDesc cdcamDesc;
