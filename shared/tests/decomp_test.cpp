#include "shared/host/Decomp.h"
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {
Matrix3 Transposed(const Matrix3& m) {
    Matrix3 r;
    for (int i = 0; i < 3; ++i) r.rows[i] = {m.rows[0][i], m.rows[1][i], m.rows[2][i]};
    return r;
}

// The transform the parts stand for: stretch along u, turn, mirror, move.
Matrix3 Rebuild(const AffineParts& ap) {
    Matrix3 u, q;
    ap.u.MakeMatrix(u);
    ap.q.MakeMatrix(q);
    Matrix3 m = Transposed(u) * ScaleMatrix(ap.k) * u * q;
    for (int i = 0; i < 3; ++i) m.rows[i] = m.rows[i] * ap.f;
    m.SetTrans(ap.t);
    return m;
}

void ExpectNear(const Point3& a, const Point3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct DecompCase {
    const char* name;
    Matrix3 m;
    Point3 k;    // expected scale factors (a transform without shear)
    float f;
    Matrix3 rot; // expected turn
};

constexpr float kDeg = std::numbers::pi_v<float> / 180;

// Scale factors, turns, moves and the mirror sign of transforms built from
// known parts; every one is rebuilt from its parts.
TEST(DecompAffine, KnownPartsComeBack) {
    const Matrix3 turn = RotateXMatrix(20 * kDeg) * RotateZMatrix(40 * kDeg);
    const std::vector<DecompCase> cases = {
        {"identity", Matrix3(), {1, 1, 1}, 1, Matrix3()},
        {"moved", TransMatrix({5, -6, 7}), {1, 1, 1}, 1, Matrix3()},
        {"200 % on x", ScaleMatrix({2, 1, 1}) * TransMatrix({1, 2, 3}), {2, 1, 1}, 1, Matrix3()},
        {"turned 30 degrees about z", RotateZMatrix(30 * kDeg), {1, 1, 1}, 1, RotateZMatrix(30 * kDeg)},
        {"scaled, turned and moved", ScaleMatrix({2, 3, 4}) * turn * TransMatrix({10, 0, -2}), {2, 3, 4}, 1, turn},
        {"uniform 50 %, turned", ScaleMatrix({0.5f, 0.5f, 0.5f}) * turn, {0.5f, 0.5f, 0.5f}, 1, turn},
        {"mirrored in x", ScaleMatrix({-1, 1, 1}), {1, 1, 1}, -1, RotateXMatrix(180 * kDeg)},
        {"mirrored and 200 % on x, turned", ScaleMatrix({-2, 1, 1}) * RotateZMatrix(30 * kDeg), {2, 1, 1}, -1,
         RotateXMatrix(180 * kDeg) * RotateZMatrix(30 * kDeg)},
    };
    for (const DecompCase& c : cases) {
        SCOPED_TRACE(c.name);
        AffineParts ap;
        decomp_affine(c.m, &ap);
        ExpectNear(ap.t, c.m.GetTrans(), 1e-5f);
        ExpectNear(ap.k, c.k, 1e-4f);
        EXPECT_EQ(ap.f, c.f);
        Matrix3 rot;
        ap.q.MakeMatrix(rot);
        for (int i = 0; i < 3; ++i) ExpectNear(rot.rows[i], c.rot.rows[i], 1e-4f);
        const Matrix3 back = Rebuild(ap);
        for (int i = 0; i < 4; ++i) ExpectNear(back.rows[i], c.m.rows[i], 1e-4f);
    }
}

// A sheared transform has no axis-aligned scale: its stretch axes turn
// (u), the factors stay positive and the parts still rebuild it.
TEST(DecompAffine, ShearIsAStretchAlongTurnedAxes) {
    Matrix3 sheared({1, 0, 0}, {0.5f, 1, 0}, {0, 0, 2}, {3, 4, 5});
    sheared = sheared * RotateZMatrix(10 * kDeg);
    AffineParts ap;
    decomp_affine(sheared, &ap);
    EXPECT_FALSE(ap.u.IsIdentity());
    EXPECT_GT(ap.k.x, 0);
    EXPECT_GT(ap.k.y, 0);
    EXPECT_NEAR(ap.k.z, 2, 1e-4f);
    EXPECT_NEAR(ap.k.x * ap.k.y * ap.k.z, sheared.Determinant(), 1e-4f);
    const Matrix3 back = Rebuild(ap);
    for (int i = 0; i < 4; ++i) ExpectNear(back.rows[i], sheared.rows[i], 1e-4f);
}

// A transform that flattens an axis to nothing gives finite parts.
TEST(DecompAffine, SingularTransformGivesFiniteParts) {
    AffineParts ap;
    decomp_affine(ScaleMatrix({2, 0, 1}), &ap);
    ExpectNear(ap.k, {2, 0, 1}, 1e-6f);
    EXPECT_TRUE(std::isfinite(ap.q.w) && std::isfinite(ap.q.x));
}
}  // namespace
