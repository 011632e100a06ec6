#pragma once
#include "shared/host/ClassDesc.h"

// The Umbrex shadow type's class: public, listed under the suite's
// category, named from the library's string table.
class UmbrexClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL loading = FALSE) override;
    const TCHAR* ClassName() override;
    SClass_ID SuperClassID() override { return SHADOW_TYPE_CLASS_ID; }
    Class_ID ClassID() override;
    const TCHAR* Category() override;
    const TCHAR* InternalName() override { return "Umbrex"; }
    HINSTANCE HInstance() override;
};

extern UmbrexClassDesc umbrexDesc;
