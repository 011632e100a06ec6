#pragma once
#include "shared/host/ClassDesc.h"

// The camera utility's class: a public utility under the suite's category
// whose Create answers the one process-wide utility.
class ArbcamClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL loading = FALSE) override;
    const TCHAR* ClassName() override;
    SClass_ID SuperClassID() override { return UTILITY_CLASS_ID; }
    Class_ID ClassID() override;
    const TCHAR* Category() override;
    const TCHAR* InternalName() override { return "Arbcam"; }
    HINSTANCE HInstance() override;
};

extern ArbcamClassDesc arbcamDesc;
