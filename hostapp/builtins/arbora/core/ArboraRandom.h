#pragma once
#include <cstdint>

// The Arbora object's random generator: a 32-bit linear congruential
// generator with the same step as the Cardels object's. A forest converted
// into cardels keeps each tree's seed and the object's random settings, and
// so draws the same sizes, turns, materials, tints and mirrors again.
class ArboraRandom {
public:
    static constexpr int kMax = 32767;

    explicit ArboraRandom(uint32_t seed) : state_(seed) {}

    // A value in 0..32767.
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return int((state_ >> 16) & 0x7FFF);
    }

    // lo for r = 0, hi for r = kMax, between them otherwise; 64-bit and
    // truncating towards zero, so no range overflows.
    static int64_t pick(int64_t lo, int64_t hi, int r) { return lo + (int64_t(r) * (hi - lo)) / kMax; }

private:
    uint32_t state_;
};
