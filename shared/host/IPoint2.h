#pragma once

// A pixel position in a viewport: x to the right, y down.
struct IPoint2 {
    int x = 0, y = 0;
    constexpr IPoint2() = default;
    constexpr IPoint2(int x_, int y_) : x(x_), y(y_) {}
    constexpr bool operator==(const IPoint2& o) const { return x == o.x && y == o.y; }
};
