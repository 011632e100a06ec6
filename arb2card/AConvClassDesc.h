#pragma once
#include "shared/host/ClassDesc.h"

// The converter's class: a public utility under the suite's category whose
// Create answers the one process-wide converter.
class AConvClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL loading = FALSE) override;
    const TCHAR* ClassName() override;
    SClass_ID SuperClassID() override { return UTILITY_CLASS_ID; }
    Class_ID ClassID() override;
    const TCHAR* Category() override;
    const TCHAR* InternalName() override { return "AConv"; }
    HINSTANCE HInstance() override;
};

extern AConvClassDesc aconvDesc;
