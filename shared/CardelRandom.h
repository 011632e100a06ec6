#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// The random draws of the Cardels object and of the Arbora object. A forest
// converted into cardels keeps each tree's seed and the object's random
// settings, and so draws the same sizes, turns, materials, tints and
// mirrors again; scenes store only the seeds. Nothing here may change a
// single bit of what it answers.

// A 32-bit linear congruential generator. The Cardels object reseeds it per
// cardel, and the state it carries between draws also gives the seeds of
// new cardels.
class CardelRandom {
public:
    static constexpr int kMax = 32767;
    static constexpr uint32_t kMultiplier = 214013u, kIncrement = 2531011u;

    explicit CardelRandom(uint32_t seed = 1) : state_(seed) {}
    void seed(uint32_t seed) { state_ = seed; }
    uint32_t state() const { return state_; }

    // A value in 0..32767.
    int next() {
        state_ = state_ * kMultiplier + kIncrement;
        return valueOf(state_);
    }

    // The value a state gives.
    static constexpr int valueOf(uint32_t state) { return int((state >> 16) & 0x7FFF); }

    // lo + r*(hi - lo)/32767 in integers, truncating towards zero: lo for r = 0,
    // hi for r = 32767. The arithmetic is 64-bit so that no range overflows.
    static int64_t pick(int64_t lo, int64_t hi, int r) { return lo + (int64_t(r) * (hi - lo)) / kMax; }

private:
    uint32_t state_;
};

// The state k steps after seeding with s is a*s + c (mod 2^32): a[k] and
// c[k] for k = 0..kMaxJump, so that a draw's place in a sequence can be
// reached without the draws before it.
struct CardelRandomJumps {
    static constexpr int kMaxJump = 16;
    uint32_t a[kMaxJump + 1], c[kMaxJump + 1];
    constexpr CardelRandomJumps() : a{}, c{} {
        a[0] = 1;
        c[0] = 0;
        for (int k = 1; k <= kMaxJump; ++k) {
            a[k] = a[k - 1] * CardelRandom::kMultiplier;
            c[k] = c[k - 1] * CardelRandom::kMultiplier + CardelRandom::kIncrement;
        }
    }
};
inline constexpr CardelRandomJumps kCardelRandomJumps{};

// A float setting or stored seed as a whole number: truncated towards zero;
// values beyond the int32 range (a script may store any number) saturate
// instead of being undefined, and NaN is 0.
inline int32_t truncateToInt(float f) {
    if (!(f == f)) return 0;
    if (f >= 2147483647.0f) return INT32_MAX;
    if (f <= -2147483648.0f) return INT32_MIN;
    return int32_t(f);
}

// A 1-based material ID as a 0-based index; IDs are any int a record or a
// script holds, and the one below INT32_MIN does not exist.
inline int32_t zeroBasedMatID(int32_t id) { return id > INT32_MIN ? id - 1 : INT32_MIN; }

// The custom materials' table: 100 0-based material indices, each of the
// six custom IDs as many times as its whole share of the weights, what the
// truncation leaves to the sixth. Weights that sum to nothing split the
// table evenly over the six IDs.
using MaterialTable = std::array<int32_t, 100>;

inline MaterialTable materialTable(const std::array<int, 6>& ids, std::array<float, 6> weights) {
    float sum = 0;
    for (float w : weights) sum += w;
    if (!(sum > 0)) {
        weights.fill(1.0f);
        sum = 6.0f;
    }
    MaterialTable table{};
    size_t n = 0;
    for (size_t k = 0; k < 6; ++k) {
        const float percent = weights[k] / sum * 100.0f;
        const int copies = std::max(0, truncateToInt(percent));
        for (int c = 0; c < copies && n < table.size(); ++c) table[n++] = zeroBasedMatID(ids[k]);
    }
    while (n < table.size()) table[n++] = zeroBasedMatID(ids[5]);
    return table;
}

// The material index a draw r (0..32767) picks from the table.
inline int32_t drawFromTable(const MaterialTable& table, int r) {
    return table[size_t(std::min(99, (r * 100) / CardelRandom::kMax))];
}
