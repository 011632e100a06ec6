/*
 * Holds colours as plain floats with component-wise arithmetic. Nothing is clamped, so sums and
 * differences can leave the 0 to 1 range.
 */
#pragma once
#include "Point3.h"

// Red, green and blue as floats; 1.0 is full intensity.
struct Color {
    float r = 0, g = 0, b = 0;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_) {}
    // Explicit both ways, so a position and a colour never convert into each other unnoticed.
    explicit constexpr Color(const Point3& p) : r(p.x), g(p.y), b(p.z) {}
    explicit constexpr operator Point3() const { return {r, g, b}; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b}; }
    // Filters one colour by another: (1, 0.5, 0) * (0.5, 0.5, 1) gives (0.5, 0.25, 0).
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b}; }
    constexpr Color operator*(float f) const { return {r * f, g * f, b * f}; }
    constexpr Color& operator+=(const Color& o) { r += o.r; g += o.g; b += o.b; return *this; }
    constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b; }
    // Every index other than 0 and 1 yields b, so a wrong index goes unnoticed.
    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : b); }
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : b); }
};

// Alpha-premultiplied colour with alpha, as bitmaps and texture maps give it.
struct AColor {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr AColor() = default;
    // Alpha defaults to 1 here but to 0 in AColor(): AColor(0, 0, 0) is opaque black, AColor()
    // fully transparent.
    constexpr AColor(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
};
