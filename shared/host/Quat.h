#pragma once
#include "Matrix3.h"
#include <cmath>

// A rotation as a unit quaternion (x, y, z: axis times sin(angle/2); w: cos(angle/2)).
// The angle turns counter-clockwise about the axis, as Rz does about Z.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool IsIdentity() const { return x == 0 && y == 0 && z == 0 && w == 1; }
    constexpr bool operator==(const Quat& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    // The composition that applies this rotation, then q.
    Quat operator*(const Quat& q) const {
        // Row-vector order: (this then q) is the Hamilton product q * this.
        return {q.w * x + q.x * w + q.y * z - q.z * y,
                q.w * y - q.x * z + q.y * w + q.z * x,
                q.w * z + q.x * y - q.y * x + q.z * w,
                q.w * w - q.x * x - q.y * y - q.z * z};
    }

    void MakeMatrix(Matrix3& m) const {
        float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y,
              wz = w * z;
        m.rows[0] = {1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)};
        m.rows[1] = {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)};
        m.rows[2] = {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)};
        m.rows[3] = {0, 0, 0};
    }
};

inline Quat QFromAngAxis(float angle, const Point3& axis) {
    Point3 a = Normalize(axis);
    float s = std::sin(angle * 0.5f);
    return {a.x * s, a.y * s, a.z * s, std::cos(angle * 0.5f)};
}

// The rotation part of a transform (its rows normalised first).
inline Quat QuatFromMatrix(const Matrix3& m) {
    Point3 r0 = Normalize(m.rows[0]), r1 = Normalize(m.rows[1]), r2 = Normalize(m.rows[2]);
    float tr = r0.x + r1.y + r2.z;
    Quat q;
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(r1.z - r2.y) / s, (r2.x - r0.z) / s, (r0.y - r1.x) / s, 0.25f * s};
    } else if (r0.x > r1.y && r0.x > r2.z) {
        float s = std::sqrt(1.0f + r0.x - r1.y - r2.z) * 2;
        q = {0.25f * s, (r1.x + r0.y) / s, (r2.x + r0.z) / s, (r1.z - r2.y) / s};
    } else if (r1.y > r2.z) {
        float s = std::sqrt(1.0f + r1.y - r0.x - r2.z) * 2;
        q = {(r1.x + r0.y) / s, 0.25f * s, (r2.y + r1.z) / s, (r2.x - r0.z) / s};
    } else {
        float s = std::sqrt(1.0f + r2.z - r0.x - r1.y) * 2;
        q = {(r2.x + r0.z) / s, (r2.y + r1.z) / s, 0.25f * s, (r0.y - r1.x) / s};
    }
    return q;
}

// The angles (radians) of the rotation as turns about X, then Y, then Z:
// the transform is RotateXMatrix(ang[0]) * RotateYMatrix(ang[1]) * RotateZMatrix(ang[2]).
inline void QuatToEuler(const Quat& q, float* ang) {
    Matrix3 m;
    q.MakeMatrix(m);
    const float s = -m.rows[0].z;
    ang[0] = std::atan2(m.rows[1].z, m.rows[2].z);
    ang[1] = std::asin(s > 1 ? 1.0f : (s < -1 ? -1.0f : s));
    ang[2] = std::atan2(m.rows[0].y, m.rows[0].x);
}
