#pragma once
#include "shared/host/ClassDesc.h"

// The Cardels object's class: makes new objects and owns the descriptors of
// its parameter blocks and of its `subcardels` interface.
class TCardelsClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL loading = FALSE) override;
    const TCHAR* ClassName() override;
    SClass_ID SuperClassID() override;
    Class_ID ClassID() override;
    const TCHAR* Category() override;
    const TCHAR* InternalName() override { return "Cardels"; }
    HINSTANCE HInstance() override;
};

extern TCardelsClassDesc tcardelsDesc;
