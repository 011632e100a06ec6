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
CardelDefaults& moduleDefaults();

class CardelRandom;

// A new cardel at p: stored rotation for 0 degrees, the given size and
// material, the next seed of the generator, not selected, derived fields zero.
TCardel makeCardel(const Point3& p, float width, float height, int matID, CardelRandom& rng);

// The ordered cardels of one object. A cardel's index is its place in the
// store; deleting closes the gap and keeps the order of the rest.
class CardelStore {
public:
    int count() const { return int(cardels_.size()); }
    bool empty() const { return cardels_.empty(); }
    bool valid(int i) const { return i >= 0 && i < count(); }

    // Null when i is out of range.
    TCardel* get(int i) { return valid(i) ? &cardels_[i] : nullptr; }
    const TCardel* get(int i) const { return valid(i) ? &cardels_[i] : nullptr; }

    int append(const TCardel& c) {
        cardels_.push_back(c);
        return count() - 1;
    }
    // Ignored when i is out of range.
    void remove(int i) {
        if (valid(i)) cardels_.erase(cardels_.begin() + i);
    }
    void clear() { cardels_.clear(); }
    void replaceAll(std::vector<TCardel> cardels) { cardels_ = std::move(cardels); }
    const std::vector<TCardel>& all() const { return cardels_; }

    TCardel* begin() { return cardels_.data(); }
    TCardel* end() { return cardels_.data() + cardels_.size(); }
    const TCardel* begin() const { return cardels_.data(); }
    const TCardel* end() const { return cardels_.data() + cardels_.size(); }

private:
    std::vector<TCardel> cardels_;
};
