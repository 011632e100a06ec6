#pragma once
#include <cstdint>

namespace detail {
// Multipliers and increments of k steps of the generator, k = 0..kLcgMaxJump:
// the state k draws after seeding with s is a[k]*s + c[k] (mod 2^32).
constexpr int kLcgMaxJump = 16;
struct Jumps {
    uint32_t a[kLcgMaxJump + 1], c[kLcgMaxJump + 1];
    constexpr Jumps() : a{}, c{} {
        a[0] = 1;
        c[0] = 0;
        for (int k = 1; k <= kLcgMaxJump; ++k) {
            a[k] = a[k - 1] * 214013u;
            c[k] = c[k - 1] * 214013u + 2531011u;
        }
    }
};
inline constexpr Jumps kLcgJumps{};
}  // namespace detail

// The one random generator of the Cardels module: a 32-bit linear
// congruential generator. Every build reseeds it per cardel, and the state it
// carries between draws also gives the seeds of new cardels.
class CardelRandom {
public:
    static constexpr int kMax = 32767;

    explicit CardelRandom(uint32_t seed = 1) : state_(seed) {}
    void Seed(uint32_t seed) { state_ = seed; }
    uint32_t State() const { return state_; }

    // A value in 0..32767.
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return ValueOf(state_);
    }

    // The value a state gives.
    static constexpr int ValueOf(uint32_t state) { return int((state >> 16) & 0x7FFF); }

    // lo + r*(hi - lo)/32767 in integers, truncating towards zero: lo for r = 0,
    // hi for r = 32767. The arithmetic is 64-bit so that no range overflows.
    static int64_t Pick(int64_t lo, int64_t hi, int r) { return lo + (int64_t(r) * (hi - lo)) / kMax; }

private:
    uint32_t state_;
};

// The module-wide generator, owned by the calling thread (all drawing happens
// on the host's main thread).
CardelRandom& ModuleRandom();
