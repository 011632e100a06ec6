#include "CardelTurns.h"
#include "WideSweeps.h"
#include <cfloat>
#include <cmath>

namespace {

// Unit vector of (x, y); false when it has no direction to give.
bool normalise2(float& x, float& y) {
    const float l = std::sqrt(x * x + y * y);
    if (!(l > 0) || !std::isfinite(l)) return false;
    x /= l;
    y /= l;
    return true;
}

// Writes, for each cardel of the batch, the linear part c*LA + s*LB + LZ
// (all three columns, or only x and y) and the translation that keeps the
// object-space pivot qo fixed: rows 0..2, then the translation.
template <bool withZ>
CARDELS_SWEEP_PART void turnAbout(const TurnSetup& s, const float* __restrict c, const float* __restrict sn,
                                  const float* __restrict qx, const float* __restrict qy, const float* __restrict qz,
                                  float (*__restrict out)[kTurnBatch]) {
    float A[9], Bm[9], Z[9];
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) {
            A[r * 3 + col] = s.LA.rows[r][col];
            Bm[r * 3 + col] = s.LB.rows[r][col];
            Z[r * 3 + col] = s.LZ.rows[r][col];
        }
    for (int j = 0; j < kTurnBatch; ++j) {
        const float cj = c[j], sj = sn[j], x = qx[j], y = qy[j], z = qz[j];
        const float l0x = cj * A[0] + sj * Bm[0] + Z[0], l0y = cj * A[1] + sj * Bm[1] + Z[1];
        const float l1x = cj * A[3] + sj * Bm[3] + Z[3], l1y = cj * A[4] + sj * Bm[4] + Z[4];
        const float l2x = cj * A[6] + sj * Bm[6] + Z[6], l2y = cj * A[7] + sj * Bm[7] + Z[7];
        if constexpr (withZ) {
            const float l0z = cj * A[2] + sj * Bm[2] + Z[2];
            const float l1z = cj * A[5] + sj * Bm[5] + Z[5];
            const float l2z = cj * A[8] + sj * Bm[8] + Z[8];
            out[0][j] = l0x, out[1][j] = l0y, out[2][j] = l0z;
            out[3][j] = l1x, out[4][j] = l1y, out[5][j] = l1z;
            out[6][j] = l2x, out[7][j] = l2y, out[8][j] = l2z;
            out[9][j] = x - (x * l0x + y * l1x + z * l2x);
            out[10][j] = y - (x * l0y + y * l1y + z * l2y);
            out[11][j] = z - (x * l0z + y * l1z + z * l2z);
        } else {
            out[0][j] = l0x, out[1][j] = l0y;
            out[2][j] = l1x, out[3][j] = l1y;
            out[4][j] = l2x, out[5][j] = l2y;
            out[6][j] = x - (x * l0x + y * l1x + z * l2x);
            out[7][j] = y - (x * l0y + y * l1y + z * l2y);
        }
    }
}

}  // namespace

TurnSetup::TurnSetup(const LookInput& in)
    : G(in.stateTM),
      Ginv(Inverse(in.stateTM)),
      limit(in.limit && in.targetIsCamera),
      vshadow(in.lightTM && in.vshadow),
      hshadow(in.lightTM && in.hshadow),
      Tx(in.targetTM.GetTrans().x),
      Ty(in.targetTM.GetTrans().y),
      pivotShift(in.pivot - 0.5f),
      hsoffset(float(in.hsoffset)),
      k(float(in.hsscale) / 100.0f) {
    Matrix3 g3 = G, gi3 = Ginv;
    g3.NoTrans();
    gi3.NoTrans();
    LA = g3 * Matrix3({1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}) * gi3;
    LB = g3 * Matrix3({0, 1, 0}, {-1, 0, 0}, {0, 0, 0}, {0, 0, 0}) * gi3;
    LZ = g3 * Matrix3({0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}) * gi3;
    if (limit) region = buildVisibilityRegion(in.targetTM, in.fov, in.farDist, in.expand, in.backOffset);
    if (shadows()) {
        float nx = in.lightTM->GetRow(2).x, ny = in.lightTM->GetRow(2).y;
        // A light shining straight down or up has no horizontal direction to
        // turn the shadow parts to: they stay as the object built them.
        if (normalise2(nx, ny)) {
            lx = -ny;
            ly = nx;
        } else {
            vshadow = hshadow = false;
        }
    }
}

CARDELS_WIDE_SWEEP void cullBatch(const TurnSetup& s, TurnBatch& b) {
    constexpr int B = kTurnBatch;
    if (!s.limit) {
        for (int j = 0; j < B; ++j) b.keep[j] = 1;
        return;
    }
    const Matrix3& G = s.G;
    float mx[B], my[B];
    for (int j = 0; j < B; ++j) {
        const Point3 a = Point3(b.ax[j], b.ay[j], b.az[j]) * G, c = Point3(b.bx[j], b.by[j], b.bz[j]) * G;
        mx[j] = (a.x + c.x) / 2, my[j] = (a.y + c.y) / 2;
    }
    regionContainsBatch(s.region, mx, my, b.keep);
}

CARDELS_WIDE_SWEEP void computeTurns(const TurnSetup& s, TurnBatch& b) {
    constexpr int B = kTurnBatch;
    const Matrix3& G = s.G;
    float p0x[B], p0y[B], p0z[B], p1x[B], p1y[B], p1z[B], mx[B], my[B], mz[B];
    for (int j = 0; j < B; ++j) {
        const Point3 a = Point3(b.ax[j], b.ay[j], b.az[j]) * G, c = Point3(b.bx[j], b.by[j], b.bz[j]) * G;
        p0x[j] = a.x, p0y[j] = a.y, p0z[j] = a.z;
        p1x[j] = c.x, p1y[j] = c.y, p1z[j] = c.z;
        mx[j] = (a.x + c.x) / 2, my[j] = (a.y + c.y) / 2, mz[j] = (a.z + c.z) / 2;
    }

    // Width axis u, pivot q (world and object space), direction t to the target.
    float ux[B], uy[B], qx[B], qy[B], qox[B], qoy[B], qoz[B], c[B], sn[B];
    for (int j = 0; j < B; ++j) {
        const float dx = p1x[j] - p0x[j], dy = p1y[j] - p0y[j], dz = p1z[j] - p0z[j];
        const float h2 = dx * dx + dy * dy, w2 = h2 + dz * dz;
        // Lower corners on one vertical line (or too far apart to measure)
        // leave no axis; the cardel is then not turned at all.
        // (Selects go through named values: GCC keeps a branch, and the
        // sweep unvectorised, for a select between quotients.)
        const int32_t axis = int32_t(h2 > 0) & int32_t(w2 <= FLT_MAX);
        const float h2Safe = axis ? h2 : 1.0f, w2Safe = axis ? w2 : 0.0f;
        const float hl = std::sqrt(h2Safe);
        const float vx = dx / hl, vy = dy / hl;
        ux[j] = axis ? vx : 0.0f;
        uy[j] = axis ? vy : 0.0f;
        b.axis[j] = axis;
        const float shift = s.pivotShift * std::sqrt(w2Safe);
        qx[j] = mx[j] + ux[j] * shift;
        qy[j] = my[j] + uy[j] * shift;
    }
    for (int j = 0; j < B; ++j) {
        const Point3 qo = Point3(qx[j], qy[j], mz[j]) * s.Ginv;
        qox[j] = qo.x, qoy[j] = qo.y, qoz[j] = qo.z;
    }
    for (int j = 0; j < B; ++j) {
        const float tx = s.Tx - qx[j], ty = s.Ty - qy[j];
        const float t2 = tx * tx + ty * ty;
        // A target straight above or below the pivot is faced from every side.
        const int32_t facing = int32_t(t2 > 0) & int32_t(t2 <= FLT_MAX);
        const float t2Safe = facing ? t2 : 1.0f;
        const float tl = std::sqrt(t2Safe);
        const float nx = tx / tl, ny = ty / tl;
        // The turn by polar(t) - polar(u) + pi/2, its cosine and sine taken
        // from the unit vectors themselves: exact for quarter and half turns.
        const float cj = nx * uy[j] - ny * ux[j], sj = nx * ux[j] + ny * uy[j];
        c[j] = facing ? cj : 1.0f;
        sn[j] = facing ? sj : 0.0f;
        b.facing[j] = facing;
    }
    turnAbout<true>(s, c, sn, qox, qoy, qoz, b.plane);
    if (!s.shadows()) return;

    // The shadow parts turn by the light's angle less polar(u), likewise.
    float cL[B], sL[B], cK[B], sK[B];
    for (int j = 0; j < B; ++j) {
        cL[j] = s.lx * ux[j] + s.ly * uy[j];
        sL[j] = s.ly * ux[j] - s.lx * uy[j];
        cK[j] = cL[j] * s.k;
        sK[j] = sL[j] * s.k;
    }
    turnAbout<false>(s, cL, sL, qox, qoy, qoz, b.card);
    turnAbout<false>(s, cK, sK, qox, qoy, qoz, b.quad);
}
