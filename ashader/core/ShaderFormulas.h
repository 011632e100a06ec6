#pragma once

// The arithmetic of the AShader shaders, channel by channel, in the order
// of operations the shaders' results are compared with.

// A channel x of a cardel's colour tinted by the channel c of its tint
// colour with the factor t (the tint percent / 100): a plain blend between
// the colour and the tinted colour.
inline float tintChannel(float x, float c, float t) { return c * x * t + (1 - t) * x; }

// A channel of the colour seen through a cut-out of opacity o: what lies
// behind where the picture is transparent, its colour c where it is opaque.
inline float blendChannel(float behind, float o, float c) { return (1 - o) * behind + o * c; }

// How much of a light's channel passes a shadow card whose mask channel is
// m, for the transmission channel qx with the transmission alpha qa: with
// q = (1, 1, 1, 1) a white mask blocks the light, a mask of 0.5 or darker
// lets it all through, values between ramp linearly; with qa = 0.5 a black
// mask passes the light tinted by qx.
inline float shadowRamp(float m, float qa, float qx) {
    float e = (1 - m) * qa * 2;
    if (e < 1) e = e * qx;
    else e = (2 - e) * qx + (e - 1);
    return e;
}
