#pragma once
#include "cardels/CardelsClassDesc.h"

// The Cardels object's class: makes new objects and owns the descriptors of
// its parameter blocks and of its `subcardels` interface.
class TCardelsClassDesc : public CardelsClassDesc {
public:
    TCardelsClassDesc();
    void* Create(BOOL loading = FALSE) override;
    SClass_ID SuperClassID() override;
    Class_ID ClassID() override;
    const TCHAR* InternalName() override { return "Cardels"; }
};

extern TCardelsClassDesc tcardelsDesc;
