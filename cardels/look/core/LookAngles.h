#pragma once

// Angles of the look pass, in single precision. The constants are the float
// values of 2*pi, pi and pi/2 that the turning angles are measured against.
constexpr float kLookTwoPi = 6.2831855f;
constexpr float kLookPi = 3.1415927f;
constexpr float kLookHalfPi = 1.5707964f;

// The angle of the unit 2-D vector (x, y) from +X, counter-clockwise, in
// [0, 2*pi]. An x a rounding step beyond +-1 counts as +-1 rather than giving
// a non-number.
float polarAngle(float x, float y);

// Brings an angle from (0, 4*pi) into (-pi, pi]: one subtraction of 2*pi when
// above 2*pi, then one more when still above pi.
float wrapAngle(float a);
