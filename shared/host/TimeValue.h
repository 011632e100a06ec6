#pragma once
#include <cstdint>

// Host time is counted in ticks: 4800 per second, 160 per frame at the
// host's default 30 frames per second.
using TimeValue = int32_t;

constexpr TimeValue TIME_PosInfinity = 0x7FFFFFFF;
constexpr TimeValue TIME_NegInfinity = INT32_MIN;
constexpr int TIME_TICKSPERSEC = 4800;
constexpr int kDefaultTicksPerFrame = 160;
