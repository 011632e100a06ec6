#pragma once
#include "shared/TCardel.h"
#include <vector>

// Size and material that new cardels take.
struct CardelDefaults {
    float width = 20.0f;
    float height = 30.0f;
    int matID = 1;
};

// The module-wide defaults: the last size set in any Cardels object becomes
// the size of the next cardel created in any object until the host exits.
CardelDefaults& ModuleDefaults();

class CardelRandom;

// A new cardel at p: stored rotation for 0 degrees, the given size and
// material, the next seed of the generator, not selected, derived fields zero.
TCardel MakeCardel(const Point3& p, float width, float height, int matID, CardelRandom& rng);

// The ordered cardels of one object. A cardel's index is its place in the
// store; deleting closes the gap and keeps the order of the rest.
class CardelStore {
public:
    int Count() const { return int(cardels_.size()); }
    bool Empty() const { return cardels_.empty(); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }

    // Null when i is out of range.
    TCardel* Get(int i) { return Valid(i) ? &cardels_[i] : nullptr; }
    const TCardel* Get(int i) const { return Valid(i) ? &cardels_[i] : nullptr; }

    int Append(const TCardel& c) {
        cardels_.push_back(c);
        return Count() - 1;
    }
    // Ignored when i is out of range.
    void Delete(int i) {
        if (Valid(i)) cardels_.erase(cardels_.begin() + i);
    }
    void Clear() { cardels_.clear(); }
    void ReplaceAll(std::vector<TCardel> cardels) { cardels_ = std::move(cardels); }
    const std::vector<TCardel>& All() const { return cardels_; }

    TCardel* begin() { return cardels_.data(); }
    TCardel* end() { return cardels_.data() + cardels_.size(); }
    const TCardel* begin() const { return cardels_.data(); }
    const TCardel* end() const { return cardels_.data() + cardels_.size(); }

private:
    std::vector<TCardel> cardels_;
};
