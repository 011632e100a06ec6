#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class Mtl;
class Texmap;

// The opacity maps of an object's material slots, in the image mode "From
// opacity material": per slot a map for the vertical cards and one for the
// horizontal cards, or none. An item takes the slot of its material index
// modulo `count`.
class MaterialSlots {
public:
    // The tables of `count` slots (at least 1) from the node material m:
    // - no material: every slot empty;
    // - a multi/sub-object material: slot i from its sub-material i;
    // - any other material: slot 0 from m, and the count becomes 1.
    // A slot's material, when it is a Cardels Material, gives its vertical
    // and horizontal shadow maps and stands for its base material; the
    // vertical map falls back to the (base) material's opacity map when it
    // is a standard material.
    MaterialSlots(Mtl* m, int64_t count);

    int Count() const { return count_; }
    // The maps of slot `slot` (0..Count()-1); null for none.
    Texmap* Vertical(int slot) const { return At(vertical_, slot); }
    Texmap* Horizontal(int slot) const { return At(horizontal_, slot); }

private:
    static Texmap* At(const std::vector<Texmap*>& t, int slot) {
        return slot >= 0 && size_t(slot) < t.size() ? t[size_t(slot)] : nullptr;
    }
    void Fill(int slot, Mtl* sub);

    int count_ = 1;
    // Only the slots a material fills are held: a count far beyond the
    // material's sub-materials costs nothing.
    std::vector<Texmap*> vertical_, horizontal_;
};
