#pragma once
#include "ClassDesc.h"
#include "ParamBlock2.h"
#include "UtilityObj.h"

// A utility whose settings are one parameter block in reference 0, built
// automatically by its class descriptor: it answers the host about that
// reference and block, shows the block's changes in its rollup, and, being
// its class's one process-wide instance, is not deleted when the host lets
// go of it (its library deletes it when unloaded).
class BlockUtility : public UtilityObj {
public:
    Class_ID ClassID() override { return desc_.ClassID(); }
    void GetClassName(MSTR& s) override { s = desc_.ClassName(); }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? pblock_ : nullptr; }
    void SetReference(int i, RefTargetHandle t) override {
        if (i == 0) pblock_ = static_cast<IParamBlock2*>(t);
    }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? pblock_ : nullptr; }
    IParamBlock2* GetParamBlockByID(BlockID id) override { return pblock_ && pblock_->ID() == id ? pblock_ : nullptr; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID&, RefMessage msg) override {
        if (msg == REFMSG_CHANGE && hTarget == pblock_ && pblock_->GetDesc())
            desc_.InvalidateUI(pblock_->GetDesc(), pblock_->LastNotifyParamID());
        return REF_SUCCEED;
    }
    void DeleteThis() override {}

protected:
    explicit BlockUtility(ClassDesc2& desc) : desc_(desc) { desc_.MakeAutoParamBlocks(this); }
    ~BlockUtility() override { DeleteAllRefs(); }
    IParamBlock2* Block() { return pblock_; }
    ClassDesc2& Desc() { return desc_; }

private:
    ClassDesc2& desc_;
    IParamBlock2* pblock_ = nullptr;
};
