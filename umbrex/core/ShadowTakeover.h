#pragma once
#include <cstdint>

// Which nodes an update takes over from the standard map, and how often it
// reports progress.

// How a light's exclusion list stands towards a node.
struct LightExclusions {
    bool hasList = false;      // the light names nodes in an exclusion list
    bool include = false;      // it is an include list
    bool shadowCast = false;   // its flags hold the shadow-casting bit (4)
    bool listsNode = false;    // the node is in it
};

// Whether the light's shadows reach the node as far as Umbrex is concerned.
// A list without the shadow-casting bit is read as about illumination only:
// an include list then takes no node over (its nodes keep their ordinary
// shadows through the standard map), an exclude list takes every node.
constexpr bool lightAffectsNode(const LightExclusions& e) {
    if (!e.hasList) return true;
    if (!e.shadowCast) return !e.include;
    return e.include ? e.listsNode : !e.listsNode;
}

// Progress for an object of `count` items: none under twenty items, else
// after every step-th item with the step rounded up from count / 20, so
// that no object reports more than twenty times (with the step rounded
// down, 39 items would report 39 times).
struct ProgressSteps {
    int64_t step = 0;
    explicit ProgressSteps(int64_t count) : step(count < 20 ? 0 : (count + 19) / 20) {}
    bool reportAfter(int64_t item) const { return step > 0 && (item + 1) % step == 0; }
};

// Material slots.

// The slot count of an Arbora object in image mode "From opacity material",
// by its material block: mode 0 one fixed ID (the slot count is parameter
// 1), mode 1 IDs from first to last, mode 2 six custom IDs. A count below 1
// (a last ID below the first) or an unknown mode gives one slot, so that
// every tree takes the material's first slot.
constexpr int arboraSlotCount(int mode, int fixedId, int lastId, int firstId) {
    int64_t n = 1;
    switch (mode) {
    case 0: n = fixedId; break;
    case 1: n = int64_t(lastId) - firstId + 1; break;
    case 2: n = 6; break;
    default: n = 1;
    }
    return n < 1 ? 1 : n > INT32_MAX ? INT32_MAX : int(n);
}

// The slot of an item's material index among `slots` slots: the index
// modulo the count, never negative.
constexpr int slotOf(int64_t materialIndex, int slots) {
    if (slots <= 0) return 0;
    const int64_t m = materialIndex % slots;
    return int(m < 0 ? m + slots : m);
}
