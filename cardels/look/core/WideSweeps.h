#pragma once

// The sweeps that work out many cardels side by side are built twice, for
// processors with 256-bit vectors and for every other, and the loader picks
// the one this processor runs. Neither build fuses a multiplication into an
// addition, so both give the same results to the bit. The thread sanitizer
// instruments the loader's chooser, which then runs before the sanitizer is
// ready and crashes the loading of the library: that build keeps one sweep.
// Clang (the fuzz build) makes the two builds only where a function's every
// declaration asks for them, and leaves callers of the plain declaration
// unresolved: it keeps one sweep too.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
#define CARDELS_WIDE_SWEEP __attribute__((target_clones("avx2", "default")))
// Helpers of a wide sweep are built into it, so they are widened with it.
#define CARDELS_SWEEP_PART __attribute__((always_inline)) inline
#else
#define CARDELS_WIDE_SWEEP
#define CARDELS_SWEEP_PART inline
#endif
