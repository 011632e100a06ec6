#pragma once
#include "shared/host/Point3.h"
#include <cmath>

// How far from the origin geometry, cameras and lights may lie for the ray
// tracer. Embree sums and scales coordinates into bounds; near the end of
// float's range they overflow to infinity and its own checks abort the
// process. Scenes beyond this are refused with a message before anything
// reaches it.
inline constexpr float kRaySafeRange = 1e18f;

// Whether p is a number within the safe range on every axis (NaN is not).
inline bool withinRaySafeRange(const Point3& p) {
    return std::fabs(p.x) <= kRaySafeRange && std::fabs(p.y) <= kRaySafeRange && std::fabs(p.z) <= kRaySafeRange;
}
