#pragma once
#include "Point3.h"
#include <cmath>

// A 4x3 affine transform. Rows 0..2 are the images of the X, Y and Z axes,
// row 3 the translation. A point p maps to p*M (row vector on the left), so
// the product A*B applies A first.
class Matrix3 {
public:
    Point3 rows[4];

    // The identity.
    constexpr Matrix3() : rows{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}} {}
    constexpr Matrix3(const Point3& r0, const Point3& r1, const Point3& r2, const Point3& r3)
        : rows{r0, r1, r2, r3} {}

    static constexpr Matrix3 Identity() { return Matrix3(); }
    static constexpr Matrix3 Zero() { return Matrix3({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}); }

    constexpr const Point3& GetRow(int i) const { return rows[i]; }
    constexpr void SetRow(int i, const Point3& p) { rows[i] = p; }
    constexpr const Point3& GetTrans() const { return rows[3]; }
    constexpr void SetTrans(const Point3& p) { rows[3] = p; }
    constexpr void NoTrans() { rows[3] = {0, 0, 0}; }
    constexpr void IdentityMatrix() { *this = Matrix3(); }
    constexpr bool IsIdentity() const { return *this == Matrix3(); }

    // p*M: the point transformed, translation included.
    constexpr Point3 PointTransform(const Point3& p) const {
        return {p.x * rows[0].x + p.y * rows[1].x + p.z * rows[2].x + rows[3].x,
                p.x * rows[0].y + p.y * rows[1].y + p.z * rows[2].y + rows[3].y,
                p.x * rows[0].z + p.y * rows[1].z + p.z * rows[2].z + rows[3].z};
    }
    // A direction: rotation and scale only.
    constexpr Point3 VectorTransform(const Point3& v) const {
        return {v.x * rows[0].x + v.y * rows[1].x + v.z * rows[2].x,
                v.x * rows[0].y + v.y * rows[1].y + v.z * rows[2].y,
                v.x * rows[0].z + v.y * rows[1].z + v.z * rows[2].z};
    }

    constexpr Matrix3 operator*(const Matrix3& b) const {
        return Matrix3(b.VectorTransform(rows[0]), b.VectorTransform(rows[1]),
                       b.VectorTransform(rows[2]), b.PointTransform(rows[3]));
    }
    constexpr Matrix3& operator*=(const Matrix3& b) { return *this = *this * b; }
    constexpr bool operator==(const Matrix3& o) const {
        return rows[0] == o.rows[0] && rows[1] == o.rows[1] && rows[2] == o.rows[2] && rows[3] == o.rows[3];
    }

    // Determinant of the 3x3 part; negative when the transform mirrors.
    constexpr float Determinant() const { return DotProd(CrossProd(rows[0], rows[1]), rows[2]); }
    constexpr bool Parity() const { return Determinant() < 0; }

    constexpr void Translate(const Point3& p) { rows[3] += p; }
};

constexpr Point3 operator*(const Point3& p, const Matrix3& m) { return m.PointTransform(p); }
constexpr Point3 VectorTransform(const Matrix3& m, const Point3& v) { return m.VectorTransform(v); }

inline Matrix3 TransMatrix(const Point3& p) {
    Matrix3 m;
    m.SetTrans(p);
    return m;
}
inline Matrix3 ScaleMatrix(const Point3& s) {
    return Matrix3({s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}, {0, 0, 0});
}
// Rz(a) turns +X towards +Y (counter-clockwise seen from above).
inline Matrix3 RotateZMatrix(float a) {
    float c = std::cos(a), s = std::sin(a);
    return Matrix3({c, s, 0}, {-s, c, 0}, {0, 0, 1}, {0, 0, 0});
}
// Rx(a) turns +Y towards +Z; Ry(a) turns +Z towards +X.
inline Matrix3 RotateXMatrix(float a) {
    float c = std::cos(a), s = std::sin(a);
    return Matrix3({1, 0, 0}, {0, c, s}, {0, -s, c}, {0, 0, 0});
}
inline Matrix3 RotateYMatrix(float a) {
    float c = std::cos(a), s = std::sin(a);
    return Matrix3({c, 0, -s}, {0, 1, 0}, {s, 0, c}, {0, 0, 0});
}

// The inverse of an affine transform. A singular 3x3 part gives the identity
// part with the negated translation, so callers never receive non-numbers.
inline Matrix3 Inverse(const Matrix3& m) {
    const Point3 &a = m.rows[0], &b = m.rows[1], &c = m.rows[2];
    double det = double(m.Determinant());
    Matrix3 r;
    if (det == 0.0 || !std::isfinite(det)) {
        r.SetTrans(-m.rows[3]);
        return r;
    }
    double id = 1.0 / det;
    // Rows of the inverse are the cofactor columns divided by the determinant.
    Point3 bc = CrossProd(b, c), ca = CrossProd(c, a), ab = CrossProd(a, b);
    r.rows[0] = {float(bc.x * id), float(ca.x * id), float(ab.x * id)};
    r.rows[1] = {float(bc.y * id), float(ca.y * id), float(ab.y * id)};
    r.rows[2] = {float(bc.z * id), float(ca.z * id), float(ab.z * id)};
    r.rows[3] = -r.VectorTransform(m.rows[3]);
    return r;
}
