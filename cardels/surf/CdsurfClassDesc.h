#pragma once
#include "shared/host/ClassDesc.h"

class ParamBlockDesc2;

// The Surf modifier's class: makes new modifiers and owns the descriptor of
// their parameter block.
class CdsurfClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL loading = FALSE) override;
    const TCHAR* ClassName() override;
    SClass_ID SuperClassID() override;
    Class_ID ClassID() override;
    const TCHAR* Category() override;
    const TCHAR* InternalName() override { return "Cdsurf"; }
    HINSTANCE HInstance() override;
};

extern CdsurfClassDesc cdsurfDesc;
extern ParamBlockDesc2 cdsurfParamsDesc;
