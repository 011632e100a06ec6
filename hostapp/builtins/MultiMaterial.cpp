/*
 * Shades each face with a sub-material picked by the face's material index. The slots live in a
 * table of the parameter block; Update copies their pointers into `subs_`, and Shade reads only
 * that copy, so Update has to run before shading and again after slots change. Validity and
 * GetDiffuse read the block itself.
 */
#include "MaterialModule.h"
#include "SingleBlock.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "shared/ClassIds.h"
#include "shared/host/ClassDesc.h"
#include "shared/host/Mtl.h"
#include "shared/host/ParamBlock2.h"
#include "shared/host/ShadeContext.h"

namespace host {
namespace {
enum { kMaterialList };

Animatable* MakeMulti(bool loading);
BuiltinClassDesc multiDesc("Multi/Sub-Object", "MultiMaterial", MATERIAL_CLASS_ID, MULTI_MATERIAL_CLASS_ID,
                           "Materials", MaterialModule, MakeMulti);

ParamBlockDesc2 multiParams(
    {.id = 0, .name = "params", .owner = &multiDesc, .flags = P_AUTO_CONSTRUCT, .ref = 0, .rollout = {}},
    {Param(kMaterialList, "materialList", TYPE_MTL_TAB, P_VARIABLE_SIZE).TabSize(2)});

// Slot i holds the material of face material index i (modulo the number
// of slots, as faces with higher indices wrap around).
class MultiMaterial : public SingleBlock<Mtl> {
public:
    explicit MultiMaterial(bool loading) {
        // Clone passes true as well, so its new object starts without a block of its own.
        if (!loading) multiDesc.MakeAutoParamBlocks(this);
    }
    ~MultiMaterial() override { DeleteAllRefs(); }

    Class_ID ClassID() override { return MULTI_MATERIAL_CLASS_ID; }
    void GetClassName(MSTR& s) override { s = "Multi/Sub-Object"; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }

    int NumSubMtls() override { return pblock_ ? pblock_->Count(kMaterialList) : 0; }
    Mtl* GetSubMtl(int i) override {
        return i >= 0 && i < NumSubMtls() ? pblock_->GetMtl(kMaterialList, 0, i) : nullptr;
    }
    void SetSubMtl(int i, Mtl* m) override {
        if (!pblock_ || i < 0) return;
        // The table grows to reach the slot: with two slots, setting index 4 makes the count 5.
        if (i >= NumSubMtls()) pblock_->SetCount(kMaterialList, i + 1);
        pblock_->SetValue(kMaterialList, 0, m, i);
    }
    MSTR GetSubMtlSlotName(int i) override { return "Material " + std::to_string(i + 1); }

    void Update(TimeValue t, Interval& valid) override {
        subs_.clear();
        for (int i = 0; i < NumSubMtls(); ++i) {
            Mtl* m = GetSubMtl(i);
            if (m) m->Update(t, valid);
            // Empty slots are stored as null too; leaving them out would shift the later materials
            // to wrong indices.
            subs_.push_back(m);
        }
    }
    Interval Validity(TimeValue t) override {
        // Starts unlimited and is cut down by each sub-material, so a list without materials is
        // valid forever.
        Interval v = FOREVER;
        for (int i = 0; i < NumSubMtls(); ++i)
            if (Mtl* m = GetSubMtl(i)) v &= m->Validity(t);
        return v;
    }
    void Shade(ShadeContext& sc) override {
        if (subs_.empty()) return;
        // With three slots, material index 7 uses slot 1.
        Mtl* m = subs_[size_t(sc.mtlNum) % subs_.size()];
        if (m) m->Shade(sc);
    }
    Color GetDiffuse(int mtlNum, BOOL b) override {
        // The count is tested first because a modulo by zero is undefined. The sub-material is
        // asked for index 0, as the face's index has already been used to choose it.
        Mtl* m = NumSubMtls() ? GetSubMtl(mtlNum % NumSubMtls()) : nullptr;
        return m ? m->GetDiffuse(0, b) : Color();
    }

    ReferenceTarget* Clone(RemapDir& remap) override { return CloneInto(new MultiMaterial(true), remap); }

private:
    std::vector<Mtl*> subs_;  // the slots as the last update found them
};

Animatable* MakeMulti(bool loading) { return new MultiMaterial(loading); }
}  // namespace

void RegisterMultiMaterial() { RegisterClass(&multiDesc, ""); }
}  // namespace host
