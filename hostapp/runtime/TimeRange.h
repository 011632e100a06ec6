#pragma once
#include "shared/host/TimeValue.h"
#include <cstdint>

namespace host {
// The times the host holds: every tick strictly between the two infinities
// (TIME_NegInfinity and TIME_PosInfinity stand for "ever" in validity
// intervals). A frame a script names, and a key a file holds, lie within.
inline constexpr int64_t kFirstTick = int64_t(TIME_NegInfinity) + 1;
inline constexpr int64_t kLastTick = int64_t(TIME_PosInfinity) - 1;
// The whole frames within that range, either side of 0.
inline constexpr int64_t kLastFrame = kLastTick / kDefaultTicksPerFrame;

inline bool TickInRange(int64_t t) { return t >= kFirstTick && t <= kLastTick; }
}  // namespace host
