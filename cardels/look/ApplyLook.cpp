#include "ApplyLook.h"
#include "LookAngles.h"
#include "VisibilityRegion.h"
#include "shared/CardelMeshLayout.h"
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

// Turns about a vertical axis, carried into object space by the state
// transform G: G * T(-q) * Rz(a) * S(k, k, 1) * T(q) * G^-1 equals
// p -> (p - q') * (c*k*LA + s*k*LB + LZ) + q' with q' = q * G^-1 and the three
// linear parts below fixed for the whole pass.
struct TurnBasis {
    Matrix3 LA, LB, LZ, Ginv;

    explicit TurnBasis(const Matrix3& G) : Ginv(Inverse(G)) {
        Matrix3 g3 = G, gi3 = Ginv;
        g3.NoTrans();
        gi3.NoTrans();
        const Matrix3 A({1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0});
        const Matrix3 B({0, 1, 0}, {-1, 0, 0}, {0, 0, 0}, {0, 0, 0});
        const Matrix3 Z({0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0});
        LA = g3 * A * gi3;
        LB = g3 * B * gi3;
        LZ = g3 * Z * gi3;
    }

    // The object-space transform of a turn by the angle with cosine c and sine
    // s, scaled by k in the ground plane, about the world pivot q.
    Matrix3 about(const Point3& q, float c, float s, float k = 1.0f) const {
        const float ck = c * k, sk = s * k;
        Matrix3 m;
        for (int r = 0; r < 3; ++r) m.rows[r] = LA.rows[r] * ck + LB.rows[r] * sk + LZ.rows[r];
        const Point3 qo = q * Ginv;
        m.rows[3] = qo - m.VectorTransform(qo);
        return m;
    }
};

// p * M for n points in place, written component by component.
void transformPoints(Point3* v, int64_t n, const Matrix3& M) {
    for (int64_t k = 0; k < n; ++k) {
        const float x = v[k].x, y = v[k].y, z = v[k].z;
        v[k].x = x * M.rows[0].x + y * M.rows[1].x + z * M.rows[2].x + M.rows[3].x;
        v[k].y = x * M.rows[0].y + y * M.rows[1].y + z * M.rows[2].y + M.rows[3].y;
        v[k].z = x * M.rows[0].z + y * M.rows[1].z + z * M.rows[2].z + M.rows[3].z;
    }
}

}  // namespace

LookResult applyLook(Mesh& mesh, std::span<const TCardel> records, const LookInput& in) {
    LookResult result;
    // Beyond these the counts below could overflow; no object builds them.
    if (in.planes < 1 || in.planes > 2 || in.segments < 1 || in.segments > 1024) return result;
    const CardelMeshLayout L{in.planes, in.segments};
    const int64_t vpp = L.verticesPerGrid(), vpc = L.verticesPerCardel(), fpc = L.facesPerCardel();
    const int64_t planeVerts = int64_t(L.P) * vpp, corner2 = L.secondLowerCorner();
    const int64_t numFaces = int64_t(mesh.faces.size());
    const int64_t N = numFaces / fpc;
    // A modifier below that added or removed vertices or faces breaks the
    // layout: every index below would point at the wrong cardel, or past the
    // arrays. Such a mesh goes up unchanged.
    if (N * fpc != numFaces || N * vpc != int64_t(mesh.verts.size()) || int64_t(records.size()) < N)
        return result;
    result.applied = true;
    result.cardels = int(N);
    if (N == 0) return result;

    const bool limit = in.limit && in.targetIsCamera;
    VisibilityRegion region;
    if (limit) region = buildVisibilityRegion(in.targetTM, in.fov, in.farDist, in.expand, in.backOffset);

    bool vshadow = in.lightTM && in.vshadow, hshadow = in.lightTM && in.hshadow;
    float lightAngle = 0;
    if (vshadow || hshadow) {
        float nx = in.lightTM->GetRow(2).x, ny = in.lightTM->GetRow(2).y;
        // A light shining straight down or up has no horizontal direction to
        // turn the shadow parts to: they stay as the object built them.
        if (normalise2(nx, ny)) lightAngle = polarAngle(-ny, nx);
        else vshadow = hshadow = false;
    }
    const bool shadows = vshadow || hshadow;

    const Matrix3& G = in.stateTM;
    const TurnBasis basis(G);
    const float Tx = in.targetTM.GetTrans().x, Ty = in.targetTM.GetTrans().y;
    const float pivotShift = in.pivot - 0.5f;
    const float k = float(in.hsscale) / 100.0f;

    BitArray deleted;
    if (limit) deleted.SetSize(int(mesh.verts.size()));
    Point3* verts = mesh.verts.data();
    for (int64_t i = 0; i < N; ++i) {
        const int64_t e = i * vpc;
        Point3* blk = verts + e;
        const Point3 p0 = blk[0] * G, p1 = blk[corner2] * G;
        const Point3 m = (p0 + p1) / 2;
        if (limit && !regionContains(region, m)) {
            deleted.SetRange(int(e), int(vpc));
            ++result.culled;
            continue;
        }
        float ux = p1.x - p0.x, uy = p1.y - p0.y;
        // A cardel without width has no axis to turn or to measure the light
        // against; it stays as it came.
        if (!normalise2(ux, uy)) continue;
        const float width = (p1 - p0).Length();
        const Point3 q = m + Point3(ux, uy, 0) * (pivotShift * width);
        const float uAngle = polarAngle(ux, uy);
        const float z0 = blk[0].z;

        float tx = Tx - q.x, ty = Ty - q.y;
        // A target straight above or below the pivot is faced from every side.
        if (normalise2(tx, ty)) {
            const float rot = wrapAngle(polarAngle(tx, ty) - uAngle + kLookHalfPi);
            transformPoints(blk, planeVerts, basis.about(q, std::cos(rot), std::sin(rot)));
        }
        if (!shadows) continue;

        const float rotL = wrapAngle(lightAngle - uAngle);
        const float cL = std::cos(rotL), sL = std::sin(rotL);
        if (vshadow) {
            Point3* card = blk + planeVerts;
            transformPoints(card, vpp, basis.about(q, cL, sL));
            // The card was built flat on the ground; the plane before it gives its rows their heights.
            for (int64_t j = 0; j < vpp; ++j) card[j].z = card[j - vpp].z;
        }
        if (hshadow) {
            const TCardel& rec = records[size_t(i)];
            const float zh = z0 + float(in.hsoffset) * rec.effHeight / 100.0f;
            const Matrix3 Mh = basis.about(q, cL, sL, k);
            Point3* quad = blk + planeVerts + vpp;
            for (int j = 0; j < 4; ++j) {
                const Point3 c = rec.corner[j] * Mh;
                quad[j].x = c.x;
                quad[j].y = c.y;
                quad[j].z = zh;
            }
        }
    }

    if (shadows && !in.hideShadows)
        for (Face& f : mesh.faces) f.SetHide(false);
    if (result.culled > 0) mesh.DeleteVertSet(deleted);
    return result;
}
