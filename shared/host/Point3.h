/*
 * Inline vector arithmetic on plain values: the operators return new vectors, while the compound
 * assignments change their left operand and return it. The free functions build on the members, so
 * a change to Length also reaches Normalize.
 */
#pragma once
#include <cmath>

// Three single-precision floats: a point, a direction or a colour triple.
struct Point3 {
    float x = 0, y = 0, z = 0;

    constexpr Point3() = default;
    constexpr Point3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    // Any index other than 0 or 1 gives z, so -1 and 3 do too; nothing checks the range.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Point3 operator+(const Point3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Point3 operator-(const Point3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Point3 operator-() const { return {-x, -y, -z}; }
    constexpr Point3 operator*(float f) const { return {x * f, y * f, z * f}; }
    // Divides by f unchecked, so the caller rules out zero first, as Normalize does.
    constexpr Point3 operator/(float f) const { return {x / f, y / f, z / f}; }
    constexpr Point3& operator+=(const Point3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Point3& operator-=(const Point3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Point3& operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
    // Exact comparison without tolerance; a vector holding a NaN is unequal even to itself.
    constexpr bool operator==(const Point3& o) const { return x == o.x && y == o.y && z == o.z; }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
};

constexpr Point3 operator*(float f, const Point3& p) { return p * f; }
constexpr float DotProd(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters: X cross Y gives (0, 0, 1), and swapping the operands negates it.
constexpr Point3 CrossProd(const Point3& a, const Point3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(const Point3& p) { return p.Length(); }

// A zero vector stays zero rather than turning into non-numbers.
inline Point3 Normalize(const Point3& p) {
    float l = p.Length();
    // (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). A NaN length fails the test too and yields
    // zero.
    return l > 0 ? p / l : Point3();
}

struct Point2 {
    float x = 0, y = 0;
    constexpr Point2() = default;
    constexpr Point2(float x_, float y_) : x(x_), y(y_) {}
};

using UVVert = Point3;
