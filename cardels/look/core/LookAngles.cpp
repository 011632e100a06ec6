/*
 * Measures directions as angles and folds angles around zero.
 */
#include "LookAngles.h"
#include <algorithm>
#include <cmath>

float polarAngle(float x, float y) {
    const float a = std::acos(std::clamp(x, -1.0f, 1.0f));
    // acos sees only x, so (0, -1) needs mirroring to 3*pi/2.
    return y < 0 ? kLookTwoPi - a : a;
}

float wrapAngle(float a) {
    if (a > kLookTwoPi) a -= kLookTwoPi;
    if (a > kLookPi) a -= kLookTwoPi;
    return a;
}
