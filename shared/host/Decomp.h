#pragma once
#include "Matrix3.h"
#include "Quat.h"
#include <cmath>

// A transform taken apart: a point p maps to p * m as
//   stretch by k along the axes of u, then turn by q, then mirror by f, then
//   move by t,
// where f is the sign of the determinant (-1 for a mirroring transform; the
// mirror is then a flip through the origin, -1 on every axis), k are the
// positive scale factors and u the rotation whose axes the stretch goes
// along (the identity for a transform without shear).
struct AffineParts {
    Point3 t;
    Quat q;
    Quat u;
    Point3 k;
    float f = 1;
};

namespace decomp_detail {
// The eigen-decomposition of a symmetric 3x3 matrix s (cyclic Jacobi
// rotations): s = v * diag(e) * transpose(v), the columns of v the axes.
inline void SymmetricEigen(double s[3][3], double e[3], double v[3][3]) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) v[i][j] = i == j ? 1.0 : 0.0;
    for (int sweep = 0; sweep < 50; ++sweep) {
        const double off = std::fabs(s[0][1]) + std::fabs(s[0][2]) + std::fabs(s[1][2]);
        if (off < 1e-15 * (std::fabs(s[0][0]) + std::fabs(s[1][1]) + std::fabs(s[2][2]) + 1e-300)) break;
        for (int p = 0; p < 2; ++p)
            for (int q = p + 1; q < 3; ++q) {
                if (s[p][q] == 0) continue;
                const double theta = (s[q][q] - s[p][p]) / (2 * s[p][q]);
                const double tt = (theta >= 0 ? 1 : -1) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(tt * tt + 1), sn = tt * c;
                for (int k = 0; k < 3; ++k) {  // s = J^T s J, v = v J
                    const double a = s[k][p], b = s[k][q];
                    s[k][p] = c * a - sn * b;
                    s[k][q] = sn * a + c * b;
                }
                for (int k = 0; k < 3; ++k) {
                    const double a = s[p][k], b = s[q][k];
                    s[p][k] = c * a - sn * b;
                    s[q][k] = sn * a + c * b;
                }
                for (int k = 0; k < 3; ++k) {
                    const double a = v[k][p], b = v[k][q];
                    v[k][p] = c * a - sn * b;
                    v[k][q] = sn * a + c * b;
                }
            }
    }
    for (int i = 0; i < 3; ++i) e[i] = s[i][i];
}
}  // namespace decomp_detail

// Takes m apart into ap (see AffineParts). The turn is the nearest rotation
// to m's 3x3 part (its polar factor), the stretch what is left. A singular
// part (a zero scale) keeps the turn of its rows that are left and their
// lengths as the scale.
inline void decomp_affine(const Matrix3& m, AffineParts* ap) {
    using namespace decomp_detail;
    ap->t = m.GetTrans();
    const float det = m.Determinant();
    ap->f = det < 0 ? -1.0f : 1.0f;
    Matrix3 a = m;
    a.NoTrans();
    for (int i = 0; i < 3; ++i) a.rows[i] = a.rows[i] * ap->f;
    if (!(std::fabs(det) > 1e-30f) || !std::isfinite(det)) {
        ap->k = {Length(m.rows[0]), Length(m.rows[1]), Length(m.rows[2])};
        ap->q = QuatFromMatrix(a);
        ap->u = Quat();
        return;
    }
    // The polar factor: r <- (r + r^-T) / 2 converges to the rotation.
    double r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = a.rows[i][j];
    for (int it = 0; it < 100; ++it) {
        double c[3][3];  // cofactors: r^-T = cof(r) / det(r)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
                c[i][j] = r[i1][j1] * r[i2][j2] - r[i1][j2] * r[i2][j1];
            }
        const double d = r[0][0] * c[0][0] + r[0][1] * c[0][1] + r[0][2] * c[0][2];
        double change = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const double n = 0.5 * (r[i][j] + c[i][j] / d);
                change += std::fabs(n - r[i][j]);
                r[i][j] = n;
            }
        if (change < 1e-12) break;
    }
    Matrix3 rot;
    for (int i = 0; i < 3; ++i) rot.rows[i] = {float(r[i][0]), float(r[i][1]), float(r[i][2])};
    ap->q = QuatFromMatrix(rot);
    // The stretch s = a * r^T, symmetric; its eigenvectors are the axes of u.
    double s[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            s[i][j] = a.rows[i][0] * r[j][0] + a.rows[i][1] * r[j][1] + a.rows[i][2] * r[j][2];
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) s[i][j] = s[j][i] = 0.5 * (s[i][j] + s[j][i]);
    double e[3], v[3][3];
    SymmetricEigen(s, e, v);
    const double vdet = v[0][0] * (v[1][1] * v[2][2] - v[1][2] * v[2][1]) -
                        v[0][1] * (v[1][0] * v[2][2] - v[1][2] * v[2][0]) +
                        v[0][2] * (v[1][0] * v[2][1] - v[1][1] * v[2][0]);
    if (vdet < 0)
        for (int i = 0; i < 3; ++i) v[i][2] = -v[i][2];
    ap->k = {float(e[0]), float(e[1]), float(e[2])};
    Matrix3 axes;  // rows: the stretch axes (the columns of v)
    for (int i = 0; i < 3; ++i) axes.rows[i] = {float(v[0][i]), float(v[1][i]), float(v[2][i])};
    ap->u = QuatFromMatrix(axes);
}
