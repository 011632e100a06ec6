#include "ApplyLook.h"
#include "CardelTurns.h"
#include "TrailingFaceCloseUp.h"
#include "shared/CardelMeshLayout.h"
#include <cstring>
#include <optional>

namespace {

// Asks for the cache line holding p ahead of its use: the cardel blocks and
// records are read in order but with gaps, which the hardware does not
// foresee on its own.
inline void prefetch(const void* p) {
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

void copyPoints(const Point3* src, Point3* dst, int64_t n) {
    if (src != dst) std::memmove(static_cast<void*>(dst), src, size_t(n) * sizeof(Point3));
}

// The vertex side of a pass: writes each kept cardel's block, turned, to
// its place after the culled ones before it are closed up.
struct BlockWriter {
    int64_t vpp, vpc, planeVerts;
    bool vshadow, hshadow;
    float hsoffset;

    // Cardel j of the batch from block src to block dst (the same, or one
    // further down). Components are read and written one by one: whole-point
    // copies through memory stall store forwarding on this path.
    void write(const TurnBatch& b, int j, const TCardel& rec, const Point3* src, Point3* dst) const {
        if (!b.axis[j]) {
            // No width axis to turn or to measure the light against.
            copyPoints(src, dst, vpc);
            return;
        }
        const bool facing = b.facing[j];
        const float m0 = b.plane[0][j], m1 = b.plane[1][j], m2 = b.plane[2][j], m3 = b.plane[3][j];
        const float m4 = b.plane[4][j], m5 = b.plane[5][j], m6 = b.plane[6][j], m7 = b.plane[7][j];
        const float m8 = b.plane[8][j], m9 = b.plane[9][j], m10 = b.plane[10][j], m11 = b.plane[11][j];
        // The card first, while the planes are still as they came: it was
        // built flat on the ground, and the last plane's vertices, turned,
        // give its rows their heights.
        const Point3* cardSrc = src + planeVerts;
        Point3* card = dst + planeVerts;
        if (vshadow) {
            const float v0 = b.card[0][j], v1 = b.card[1][j], v2 = b.card[2][j], v3 = b.card[3][j];
            const float v4 = b.card[4][j], v5 = b.card[5][j], v6 = b.card[6][j], v7 = b.card[7][j];
            const Point3* under = cardSrc - vpp;
            for (int64_t k = 0; k < vpp; ++k) {
                const float ux = under[k].x, uy = under[k].y, uz = under[k].z;
                const float x = cardSrc[k].x, y = cardSrc[k].y, z = cardSrc[k].z;
                card[k].x = x * v0 + y * v2 + z * v4 + v6;
                card[k].y = x * v1 + y * v3 + z * v5 + v7;
                card[k].z = facing ? ux * m2 + uy * m5 + uz * m8 + m11 : uz;
            }
        } else {
            copyPoints(cardSrc, card, vpp);
        }
        if (facing) {
            for (int64_t k = 0; k < planeVerts; ++k) {
                const float x = src[k].x, y = src[k].y, z = src[k].z;
                dst[k].x = x * m0 + y * m3 + z * m6 + m9;
                dst[k].y = x * m1 + y * m4 + z * m7 + m10;
                dst[k].z = x * m2 + y * m5 + z * m8 + m11;
            }
        } else {
            copyPoints(src, dst, planeVerts);
        }
        Point3* quad = card + vpp;
        if (hshadow) {
            const float h0 = b.quad[0][j], h1 = b.quad[1][j], h2 = b.quad[2][j], h3 = b.quad[3][j];
            const float h4 = b.quad[4][j], h5 = b.quad[5][j], h6 = b.quad[6][j], h7 = b.quad[7][j];
            // Lifted from the first vertex as it was before the turn, by a share of the height.
            const float zh = b.az[j] + hsoffset * rec.effHeight / 100.0f;
            for (int k = 0; k < 4; ++k) {
                const float x = rec.corner[k].x, y = rec.corner[k].y, z = rec.corner[k].z;
                quad[k].x = x * h0 + y * h2 + z * h4 + h6;
                quad[k].y = x * h1 + y * h3 + z * h5 + h7;
                quad[k].z = zh;
            }
        } else {
            copyPoints(cardSrc + vpp, quad, 4);
        }
    }
};

}  // namespace

LookResult applyLook(Mesh& mesh, std::span<const TCardel> records, const LookInput& in) {
    LookResult result;
    // Beyond these the counts below could overflow; no object builds them.
    if (in.planes < 1 || in.planes > 2 || in.segments < 1 || in.segments > 1024) return result;
    const CardelMeshLayout L{in.planes, in.segments};
    const int64_t vpc = L.verticesPerCardel(), fpc = L.facesPerCardel();
    const int64_t numFaces = int64_t(mesh.faces.size());
    const int64_t N = numFaces / fpc;
    // A modifier below that added or removed vertices or faces breaks the
    // layout: every index would point at the wrong cardel, or past the
    // arrays. Such a mesh goes up unchanged.
    if (N * fpc != numFaces || N * vpc != int64_t(mesh.verts.size()) || int64_t(records.size()) < N) return result;
    result.applied = true;
    result.cardels = int(N);
    if (N == 0) return result;

    const TurnSetup setup(in);
    const bool clearHidden = setup.shadows() && !in.hideShadows;
    const BlockWriter writer{L.verticesPerGrid(), vpc,           L.P * L.verticesPerGrid(),
                             setup.vshadow,       setup.hshadow, setup.hsoffset};
    if (setup.limit && mesh.faceSel.GetSize() < numFaces) mesh.faceSel.SetSize(int(numFaces), true);

    // Culled cardels leave gaps that the kept ones' vertex blocks close as
    // they go: `kept` blocks are in their final places so far.
    Point3* verts = mesh.verts.data();
    const int64_t corner2 = L.secondLowerCorner();
    // Cardels are culled 64 at a time; the kept ones gather in a batch of
    // their own whose turns are worked out once it is full, so no turn is
    // worked out for a culled cardel, and each kept cardel's record is
    // fetched while its batch fills. Lanes past the last cardel repeat it;
    // their results go unused.
    TurnBatch seen, turning;
    int64_t turningCardel[kTurnBatch];
    int filled = 0;
    const bool readsRecords = setup.hshadow;
    int64_t kept = 0;
    auto turnAndWrite = [&]() {
        if (filled == 0) return;
        for (int j = filled; j < kTurnBatch; ++j) turning.copyCorners(j, turning, filled - 1);
        computeTurns(setup, turning);
        for (int j = 0; j < filled; ++j) {
            const int64_t i = turningCardel[j];
            writer.write(turning, j, records[size_t(i)], verts + i * vpc, verts + kept * vpc);
            ++kept;
        }
        filled = 0;
    };
    static_assert(kTurnBatch == 64, "one keep word per batch");
    std::vector<uint64_t> keepBits(setup.limit ? size_t((N + 63) / 64) : 0);
    // The faces follow the vertex pass, on a second thread when there are
    // enough of them to pay for one.
    std::optional<TrailingFaceCloseUp> faces;
    if (setup.limit) faces.emplace(mesh, keepBits, N, vpc, fpc, clearHidden, numFaces >= kThreadedCloseUpFaces);
    constexpr int64_t kHandOver = 4 * kTurnBatch;  // cardels handed to the faces at a time
    for (int64_t first = 0; first < N; first += kTurnBatch) {
        const int n = int(N - first < kTurnBatch ? N - first : kTurnBatch);
        for (int j = 0; j < kTurnBatch; ++j) {
            const int64_t i = first + (j < n ? j : n - 1);
            // The lower corners of the batch after next.
            if (i + 2 * kTurnBatch < N) {
                prefetch(verts + (i + 2 * kTurnBatch) * vpc);
                prefetch(verts + (i + 2 * kTurnBatch) * vpc + corner2);
            }
            seen.setCorners(j, verts[i * vpc], verts[i * vpc + corner2]);
        }
        cullBatch(setup, seen);
        uint64_t word = 0;
        for (int j = 0; j < n; ++j) {
            if (!seen.keep[j]) continue;
            word |= uint64_t(1) << j;
            const int64_t i = first + j;
            if (readsRecords) {
                prefetch(&records[size_t(i)].effHeight);
                prefetch(&records[size_t(i)].corner[3]);
            }
            turning.copyCorners(filled, seen, j);
            turningCardel[filled] = i;
            if (++filled == kTurnBatch) turnAndWrite();
        }
        if (setup.limit) {
            keepBits[size_t(first / 64)] = word;
            if ((first + kTurnBatch) % kHandOver == 0) faces->handOver(first + kTurnBatch);
        }
    }
    turnAndWrite();
    result.culled = int(N - kept);

    if (setup.limit) {
        const int64_t facesOut = faces->finish();
        mesh.verts.resize(size_t(kept * vpc));
        mesh.faces.resize(size_t(facesOut));
        if (mesh.tvFace.size() == size_t(numFaces)) mesh.tvFace.resize(size_t(facesOut));
        mesh.faceSel.SetSize(int(facesOut), true);
    } else if (clearHidden) {
        for (Face& f : mesh.faces) f.flags &= ~FACE_HIDDEN;
    }
    return result;
}
