/*
 * Works out, once at construction, which opacity maps the vertical and horizontal cards of each
 * material slot use. The constructor sizes the two tables by the kind of material, and Fill looks
 * up the maps of one slot.
 */
#include "MaterialSlots.h"
#include "shared/ClassIds.h"
#include "shared/host/Mtl.h"
#include <algorithm>
#include <climits>

namespace {
// The standard material's opacity map.
constexpr int kStandardOpacityMap = 6;
// The Cardels Material's sub-maps and its base material.
constexpr int kCMatVerticalMap = 0;
constexpr int kCMatHorizontalMap = 1;
constexpr int kCMatBaseMaterial = 0;

bool Is(Mtl* m, const Class_ID& id) { return m && m->ClassID() == id; }
}  // namespace

MaterialSlots::MaterialSlots(Mtl* m, int64_t count) {
    // At least 1, so taking an index modulo the count never divides by zero.
    count_ = int(std::clamp<int64_t>(count, 1, INT_MAX));
    if (!m) return;
    if (Is(m, MULTI_MATERIAL_CLASS_ID)) {
        // With count 10 and 3 sub-materials the tables hold 3 entries; Count() stays 10 and slots
        // 3 to 9 read as null.
        const int n = std::min(count_, std::max(m->NumSubMtls(), 0));
        vertical_.assign(size_t(n), nullptr);
        horizontal_.assign(size_t(n), nullptr);
        for (int i = 0; i < n; ++i) Fill(i, m->GetSubMtl(i));
    } else {
        count_ = 1;
        vertical_.assign(1, nullptr);
        horizontal_.assign(1, nullptr);
        Fill(0, m);
    }
}

void MaterialSlots::Fill(int slot, Mtl* sub) {
    Texmap* verticalCandidate = nullptr;
    if (Is(sub, CMAT_CLASS_ID)) {
        verticalCandidate = sub->GetSubTexmap(kCMatVerticalMap);
        horizontal_[size_t(slot)] = sub->GetSubTexmap(kCMatHorizontalMap);
        // The base may be null; Is() then answers false and the slot stays empty.
        sub = sub->GetSubMtl(kCMatBaseMaterial);
    }
    if (verticalCandidate) vertical_[size_t(slot)] = verticalCandidate;
    else if (Is(sub, STANDARD_MATERIAL_CLASS_ID)) vertical_[size_t(slot)] = sub->GetSubTexmap(kStandardOpacityMap);
}
