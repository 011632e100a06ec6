#pragma once

// The largest magnitude truncateCoordinate gives.
inline constexpr int kTruncateLimit = (1 << 30) - 1;

// Rounds toward zero. Values beyond +-(2^30 - 1) saturate there and a
// non-number gives 0: such coordinates lie far outside any map, and the
// saturation keeps a card's edges (a truncated centre plus or minus a
// truncated half width) inside the int range, where a plain conversion
// would be undefined.
inline int truncateCoordinate(float f) {
    if (!(f == f)) return 0;
    if (f >= 1073741824.0f) return kTruncateLimit;
    if (f <= -1073741824.0f) return -kTruncateLimit;
    return int(f);
}
