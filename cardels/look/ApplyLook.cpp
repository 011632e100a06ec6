#include "ApplyLook.h"
#include "LookAngles.h"
#include "VisibilityRegion.h"
#include "shared/CardelMeshLayout.h"
#include <cmath>
#include <cstring>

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

    // The object-space transform of a turn by the angle with cosine c and
    // sine s, scaled by k in the ground plane, about the object-space pivot qo.
    Matrix3 about(const Point3& qo, float c, float s, float k = 1.0f) const {
        const float ck = c * k, sk = s * k;
        Matrix3 m;
        for (int r = 0; r < 3; ++r) {
            m.rows[r].x = LA.rows[r].x * ck + LB.rows[r].x * sk + LZ.rows[r].x;
            m.rows[r].y = LA.rows[r].y * ck + LB.rows[r].y * sk + LZ.rows[r].y;
            m.rows[r].z = LA.rows[r].z * ck + LB.rows[r].z * sk + LZ.rows[r].z;
        }
        const Point3 t = m.VectorTransform(qo);
        m.rows[3] = {qo.x - t.x, qo.y - t.y, qo.z - t.z};
        return m;
    }
};

// dst[k] = src[k] * M for n points; src and dst are the same or apart.
// Components go one by one: whole-point copies through memory stall store
// forwarding here.
void transformPoints(const Point3* src, Point3* dst, int64_t n, const Matrix3& M) {
    const float a0 = M.rows[0].x, a1 = M.rows[0].y, a2 = M.rows[0].z;
    const float b0 = M.rows[1].x, b1 = M.rows[1].y, b2 = M.rows[1].z;
    const float c0 = M.rows[2].x, c1 = M.rows[2].y, c2 = M.rows[2].z;
    const float t0 = M.rows[3].x, t1 = M.rows[3].y, t2 = M.rows[3].z;
    for (int64_t k = 0; k < n; ++k) {
        const float x = src[k].x, y = src[k].y, z = src[k].z;
        dst[k].x = x * a0 + y * b0 + z * c0 + t0;
        dst[k].y = x * a1 + y * b1 + z * c1 + t1;
        dst[k].z = x * a2 + y * b2 + z * c2 + t2;
    }
}

void copyPoints(const Point3* src, Point3* dst, int64_t n) {
    if (src != dst) std::memcpy(static_cast<void*>(dst), src, size_t(n) * sizeof(Point3));
}

// Everything fixed for one pass.
struct LookPass {
    CardelMeshLayout L;
    int64_t vpp, vpc, fpc, planeVerts, corner2;
    Matrix3 G;
    TurnBasis basis;
    bool limit;
    VisibilityRegion region;
    bool vshadow, hshadow, shadows;
    float lightAngle = 0;
    float Tx, Ty;
    float pivotShift;  // pivot fraction - 0.5
    float hsoffset, k;

    LookPass(const LookInput& in, const CardelMeshLayout& layout)
        : L(layout),
          vpp(L.verticesPerGrid()),
          vpc(L.verticesPerCardel()),
          fpc(L.facesPerCardel()),
          planeVerts(int64_t(L.P) * vpp),
          corner2(L.secondLowerCorner()),
          G(in.stateTM),
          basis(in.stateTM),
          limit(in.limit && in.targetIsCamera),
          vshadow(in.lightTM && in.vshadow),
          hshadow(in.lightTM && in.hshadow),
          Tx(in.targetTM.GetTrans().x),
          Ty(in.targetTM.GetTrans().y),
          pivotShift(in.pivot - 0.5f),
          hsoffset(float(in.hsoffset)),
          k(float(in.hsscale) / 100.0f) {
        if (limit) region = buildVisibilityRegion(in.targetTM, in.fov, in.farDist, in.expand, in.backOffset);
        if (vshadow || hshadow) {
            float nx = in.lightTM->GetRow(2).x, ny = in.lightTM->GetRow(2).y;
            // A light shining straight down or up has no horizontal direction
            // to turn the shadow parts to: they stay as the object built them.
            if (normalise2(nx, ny)) lightAngle = polarAngle(-ny, nx);
            else vshadow = hshadow = false;
        }
        shadows = vshadow || hshadow;
    }

    // Turns cardel block src and places its shadow parts, writing the block
    // to dst (src itself, or a block further down that culling has freed).
    // p0, p1 and m are the lower corners and base point in world space.
    void turnCardel(const Point3* src, Point3* dst, const TCardel& rec, const Point3& p0, const Point3& p1,
                    const Point3& m) const {
        float ux = p1.x - p0.x, uy = p1.y - p0.y;
        // A cardel without width has no axis to turn or to measure the light
        // against; it stays as it came.
        if (!normalise2(ux, uy)) {
            copyPoints(src, dst, vpc);
            return;
        }
        const float width = (p1 - p0).Length();
        const float shift = pivotShift * width;
        const Point3 q(m.x + ux * shift, m.y + uy * shift, m.z);
        const Point3 qo = q * basis.Ginv;
        const float uAngle = polarAngle(ux, uy);
        const float z0 = src[0].z;

        float tx = Tx - q.x, ty = Ty - q.y;
        // A target straight above or below the pivot is faced from every side.
        if (normalise2(tx, ty)) {
            const float rot = wrapAngle(polarAngle(tx, ty) - uAngle + kLookHalfPi);
            transformPoints(src, dst, planeVerts, basis.about(qo, std::cos(rot), std::sin(rot)));
        } else {
            copyPoints(src, dst, planeVerts);
        }

        const Point3* cardSrc = src + planeVerts;
        Point3* card = dst + planeVerts;
        const Point3* quadSrc = cardSrc + vpp;
        Point3* quad = card + vpp;
        if (!shadows) {
            copyPoints(cardSrc, card, vpp + 4);
            return;
        }
        const float rotL = wrapAngle(lightAngle - uAngle);
        const float cL = std::cos(rotL), sL = std::sin(rotL);
        if (vshadow) {
            transformPoints(cardSrc, card, vpp, basis.about(qo, cL, sL));
            // The card was built flat on the ground; the plane before it
            // gives its rows their heights.
            for (int64_t j = 0; j < vpp; ++j) card[j].z = card[j - vpp].z;
        } else {
            copyPoints(cardSrc, card, vpp);
        }
        if (hshadow) {
            const float zh = z0 + hsoffset * rec.effHeight / 100.0f;
            const Matrix3 Mh = basis.about(qo, cL, sL, k);
            transformPoints(rec.corner, quad, 4, Mh);
            for (int j = 0; j < 4; ++j) quad[j].z = zh;
        } else {
            copyPoints(quadSrc, quad, 4);
        }
    }
};

// Moves cardel i's faces (texture faces and selection bits with them) to
// face position `to`, renumbered for its vertex block moving down by `shift`
// vertices, and clears their hidden flag when asked. A face that reaches
// outside the cardel's own block did not come from the object; what it uses
// may be gone or moved, so it is dropped. Returns the faces kept.
int64_t moveCardelFaces(Mesh& mesh, bool hasTV, int64_t i, int64_t to, const LookPass& x, int64_t shift,
                        bool clearHidden) {
    const int64_t from = i * x.fpc;
    const DWORD lo = DWORD(i * x.vpc), vpc = DWORD(x.vpc), dv = DWORD(shift);
    const DWORD keepFlags = clearHidden ? ~FACE_HIDDEN : ~DWORD(0);
    Face* faces = mesh.faces.data();
    TVFace* tv = hasTV ? mesh.tvFace.data() : nullptr;
    int64_t out = to;
    bool dropped = false;
    for (int64_t f = from; f < from + x.fpc; ++f) {
        const DWORD a = faces[f].v[0], b = faces[f].v[1], c = faces[f].v[2];
        if (a - lo >= vpc || b - lo >= vpc || c - lo >= vpc) {
            // From here on the selection bits go one by one.
            if (!dropped) mesh.faceSel.MoveBitsDown(int(to), int(from), int(f - from));
            dropped = true;
            continue;
        }
        const DWORD sm = faces[f].smGroup, fl = faces[f].flags;
        Face& d = faces[out];
        d.v[0] = a - dv;
        d.v[1] = b - dv;
        d.v[2] = c - dv;
        d.smGroup = sm;
        d.flags = fl & keepFlags;
        if (tv && out != f) tv[out] = tv[f];
        if (dropped) mesh.faceSel.Set(int(out), bool(mesh.faceSel[int(f)]));
        ++out;
    }
    if (!dropped && to != from) mesh.faceSel.MoveBitsDown(int(to), int(from), int(x.fpc));
    return out - to;
}

}  // namespace

LookResult applyLook(Mesh& mesh, std::span<const TCardel> records, const LookInput& in) {
    LookResult result;
    // Beyond these the counts below could overflow; no object builds them.
    if (in.planes < 1 || in.planes > 2 || in.segments < 1 || in.segments > 1024) return result;
    const CardelMeshLayout layout{in.planes, in.segments};
    const int64_t numFaces = int64_t(mesh.faces.size());
    const int64_t N = numFaces / layout.facesPerCardel();
    // A modifier below that added or removed vertices or faces breaks the
    // layout: every index would point at the wrong cardel, or past the
    // arrays. Such a mesh goes up unchanged.
    if (N * layout.facesPerCardel() != numFaces || N * layout.verticesPerCardel() != int64_t(mesh.verts.size()) ||
        int64_t(records.size()) < N)
        return result;
    result.applied = true;
    result.cardels = int(N);
    if (N == 0) return result;

    const LookPass x(in, layout);
    const bool clearHidden = x.shadows && !in.hideShadows;
    const bool hasTV = mesh.tvFace.size() == mesh.faces.size();
    if (x.limit && mesh.faceSel.GetSize() < numFaces) mesh.faceSel.SetSize(int(numFaces), true);

    // Culled cardels leave gaps that the kept ones close as they go, so the
    // deletions cost no pass of their own: `kept` cardels and `facesOut`
    // faces are in place so far.
    Point3* verts = mesh.verts.data();
    int64_t kept = 0, facesOut = 0;
    for (int64_t i = 0; i < N; ++i) {
        const Point3* src = verts + i * x.vpc;
        const Point3 p0 = src[0] * x.G, p1 = src[x.corner2] * x.G;
        const Point3 m = (p0 + p1) / 2;
        if (x.limit && !regionContains(x.region, m)) continue;
        const int64_t shift = (i - kept) * x.vpc;
        x.turnCardel(src, verts + kept * x.vpc, records[size_t(i)], p0, p1, m);
        if (x.limit) facesOut += moveCardelFaces(mesh, hasTV, i, facesOut, x, shift, clearHidden);
        ++kept;
    }
    result.culled = int(N - kept);

    if (x.limit) {
        mesh.verts.resize(size_t(kept * x.vpc));
        mesh.faces.resize(size_t(facesOut));
        if (hasTV) mesh.tvFace.resize(size_t(facesOut));
        mesh.faceSel.SetSize(int(facesOut), true);
    } else if (clearHidden) {
        for (Face& f : mesh.faces) f.flags &= ~FACE_HIDDEN;
    }
    return result;
}
