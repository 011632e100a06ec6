/*
 * Looks up width and height through one helper for both the multi-material and the single-material
 * case, so every read narrows the same interval.
 */
#include "AutoSizeSlots.h"
#include "cardels/material/CMatParams.h"
#include "shared/ClassIds.h"
#include "shared/host/Mtl.h"
#include "shared/host/ParamBlock2.h"

namespace {
AutoSizeSlot SlotOf(Mtl* m, TimeValue t, Interval& valid) {
    AutoSizeSlot slot;
    IParamBlock2* pb = m && m->ClassID() == CMAT_CLASS_ID ? m->GetParamBlockByID(kCMatParams) : nullptr;
    // Both reads must succeed before the slot counts as having a size; a null or foreign material
    // keeps the slot as constructed.
    if (pb && pb->GetValue(pb_width, t, slot.width, valid) && pb->GetValue(pb_height, t, slot.height, valid))
        slot.hasSize = true;
    return slot;
}
}  // namespace

std::vector<AutoSizeSlot> AutoSizeSlots(Mtl* mtl, TimeValue t, Interval& valid) {
    std::vector<AutoSizeSlot> slots;
    if (!mtl) return slots;
    if (mtl->ClassID() == MULTI_MATERIAL_CLASS_ID) {
        // A sub-material without a size still gets its slot, so slot i stays the one of
        // sub-material i.
        for (int i = 0, n = mtl->NumSubMtls(); i < n; ++i) slots.push_back(SlotOf(mtl->GetSubMtl(i), t, valid));
    } else if (mtl->ClassID() == CMAT_CLASS_ID) {
        slots.push_back(SlotOf(mtl, t, valid));
    }
    return slots;
}
