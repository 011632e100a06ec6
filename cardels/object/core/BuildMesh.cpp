/*
 * Turns the cardels of a store into one mesh in which each cardel owns a fixed-size block of
 * vertices, faces and texture faces. BuildMesh checks the counts, prepares the random attributes
 * and a face template, sizes the arrays, then passes raw pointers to writeCardels, which evaluates
 * each cardel and fills its block. Connectivity is made once in makeTemplate, because face blocks
 * differ only in vertex offset, material and choice of texture list. The arrays must have their
 * final size before the pointers are taken, and the layout block is completed last.
 */
#include "BuildMesh.h"
#include "shared/CardelMeshLayout.h"
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// The faces and texture faces of one cardel with vertex indices relative to
// its first vertex and material 0: every cardel repeats them.
struct CardelTemplate {
    // Runs parallel to tv and tvMirrored: entry n of each list belongs to the same triangle.
    std::vector<Face> faces;
    std::vector<TVFace> tv, tvMirrored;
};

// Each list gets 2*S*S entries for each of P + 1 grids plus two for the closing quad, so S = 1 and
// P = 1 give 6. writeCardels copies facesPerCardel() entries from each list, so a face added or
// dropped here needs the same change in the layout.
CardelTemplate makeTemplate(const CardelMeshLayout& L) {
    const int S = L.S, P = L.P;
    CardelTemplate t;
    t.faces.reserve(L.facesPerCardel());
    auto T = [&](int a, int b) { return DWORD(L.gridIndex(a, b)); };
    auto addFace = [&](DWORD a, DWORD b, DWORD c, bool hidden) {
        Face f;
        f.setVerts(a, b, c);
        // Both triangles of a cell are wound so that their third edge is the shared diagonal,
        // which is the one flagged invisible.
        f.setEdgeVisFlags(true, true, false);
        f.SetHide(hidden);
        t.faces.push_back(f);
    };
    auto addTV = [&](std::vector<TVFace>& v, DWORD a, DWORD b, DWORD c) {
        TVFace f;
        f.setTVerts(a, b, c);
        v.push_back(f);
    };
    for (int k = 1; k <= P + 1; ++k) {
        const DWORD G0 = DWORD(L.gridStart(0, k));
        auto G = [&](int j, int r) { return G0 + DWORD(L.gridIndex(j, r)); };
        // The grid after the last plane is the one writeCardels flattens to zero height, so its
        // faces are hidden.
        const bool hidden = k == P + 1;
        for (int j = 0; j < S; ++j)
            for (int r = 0; r < S; ++r) {
                addFace(G(j + 1, r + 1), G(j, r + 1), G(j, r), hidden);
                addFace(G(j, r), G(j + 1, r), G(j + 1, r + 1), hidden);
                addTV(t.tv, T(j + 1, r + 1), T(j, r + 1), T(j, r));
                addTV(t.tv, T(j, r), T(j + 1, r), T(j + 1, r + 1));
                // Mirroring reflects the column of the whole picture, not of one grid column.
                addTV(t.tvMirrored, T(S - j - 1, r + 1), T(S - j, r + 1), T(S - j, r));
                // With S = 2, cell column 0 takes texture columns 2 and 1 instead of 0 and 1; the
                // rows stay as they are.
                addTV(t.tvMirrored, T(S - j, r), T(S - j - 1, r), T(S - j - 1, r + 1));
            }
    }
    // These two faces join four vertices that writeCardels puts on the foot point, so they have no
    // area and are hidden.
    const DWORD Q = DWORD(L.quadStart(0));
    addFace(Q + 2, Q + 1, Q, true);
    addFace(Q, Q + 3, Q + 2, true);
    // The quad needs entries in both lists to keep them as long as the face list.
    for (auto* v : {&t.tv, &t.tvMirrored}) {
        addTV(*v, T(S, S), T(0, S), T(0, 0));
        addTV(*v, T(0, 0), T(S, 0), T(S, S));
    }
    return t;
}

// Everything the per-cardel writer needs, fixed for one build.
struct WriteContext {
    const PreparedAttributes* prep;
    TCardel* cardels;
    int count;
    int S, P;
    float p;  // pivot fraction
    Point3* verts;
    Face* faces;
    TVFace* tvFaces;
    const Face* tplFaces;
    const TVFace *tv, *tvMirrored;
    BitArray* faceSel;
};

// Writes every cardel's block. kS and kP, when not 0, fix the segment and
// plane counts at compile time so that the common small grids unroll.
template <int kS, int kP>
void writeCardels(const WriteContext& x, CardelRandom& rng) {
    // A template argument of 0 falls back to the run-time value, which is how writeCardels<0, 0>
    // serves the sizes without a version of their own.
    const CardelMeshLayout L{kP ? kP : x.P, kS ? kS : x.S};
    const int S = L.S, P = L.P;
    const int64_t fpc = L.facesPerCardel();
    // The loop draws from a copy, so the caller's generator changes only once, after the last
    // cardel.
    CardelRandom local = rng;
    for (int i = 0; i < x.count; ++i) {
        TCardel& c = x.cardels[i];
        // Must come first: it writes the effective size, angle, material and mirror flag that the
        // rest of the loop reads.
        EvaluateCardel(*x.prep, c, local);
        const float W = c.effWidth, H = c.effHeight;
        const float s = std::sin(c.effAngle), co = std::cos(c.effAngle);
        // Horizontal unit vectors at right angles: u runs along the first plane, v along the
        // second. An effective angle of 0 gives u = (0, 1, 0) and v = (1, 0, 0).
        const Point3 u(s, co, 0), v(co, -s, 0);
        // For W = 20, p = 0.5 and S = 2, o and dw are both 10, so the first plane's columns stand
        // at -10, 0 and 10 along u.
        const float o = W * x.p, dw = W / float(S), dh = H / float(S);
        const Point3 pos = c.pos;
        const DWORD VB = DWORD(L.firstVertex(i));
        Point3* vout = x.verts;

        // Grid 1: the first plane; the last grid collapses onto its bottom edge.
        // Components are written one by one: copying whole points through
        // memory stalls store forwarding on this hot path.
        Point3* g1 = vout + VB;
        Point3* gl = vout + VB + L.gridStart(0, P + 1);
        const float x1 = pos.x - u.x * o, y1 = pos.y - u.y * o;
        for (int j = 0; j <= S; ++j) {
            const float jw = float(j) * dw;
            const float gx = x1 + jw * u.x, gy = y1 + jw * u.y;
            for (int r = 0; r <= S; ++r, ++g1, ++gl) {
                g1->x = gx;
                g1->y = gy;
                g1->z = pos.z + float(r) * dh;
                gl->x = gx;
                gl->y = gy;
                gl->z = pos.z;
            }
        }
        if (P == 2) {
            Point3* g2 = vout + VB + L.gridStart(0, 2);
            // The second plane starts on the positive side of v and runs backwards. With W = 20
            // and p = 0.25 the first plane spans -5 to 15 along u, the second 5 to -15 along v.
            const float x2 = pos.x + v.x * o, y2 = pos.y + v.y * o;
            for (int j = 0; j <= S; ++j) {
                const float jw = float(j) * dw;
                const float gx = x2 - jw * v.x, gy = y2 - jw * v.y;
                for (int r = 0; r <= S; ++r, ++g2) {
                    g2->x = gx;
                    g2->y = gy;
                    g2->z = pos.z + float(r) * dh;
                }
            }
        }
        Point3* q = vout + VB + L.quadStart(0);
        for (int k = 0; k < 4; ++k) {
            q[k].x = pos.x;
            q[k].y = pos.y;
            q[k].z = pos.z;
        }

        // The 16-bit cast keeps a negative index from spreading sign bits over the other flags: -1
        // becomes 65535. A plain OR is enough below because the template's material is 0.
        const DWORD mat = DWORD(uint16_t(c.effMatID)) << FACE_MATID_SHIFT;
        Face* f = x.faces + L.firstFace(i);
        for (int64_t k = 0; k < fpc; ++k) {
            const Face& t = x.tplFaces[k];
            f[k].v[0] = t.v[0] + VB;
            f[k].v[1] = t.v[1] + VB;
            f[k].v[2] = t.v[2] + VB;
            f[k].smGroup = 0;
            f[k].flags = t.flags | mat;
        }
        const TVFace* tsrc = c.mirror ? x.tvMirrored : x.tv;
        TVFace* tv = x.tvFaces + L.firstFace(i);
        for (int64_t k = 0; k < fpc; ++k) tv[k] = tsrc[k];

        const float hw = W / 2;
        // Footprint corners: pos + (W/2)(-u+v), (W/2)(-u-v), (W/2)(u-v), (W/2)(u+v).
        Point3* cr = c.corner;
        // The corners use half the width and not the pivot offset, so the footprint stays centred
        // on pos whatever p is.
        cr[0].x = pos.x + (v.x - u.x) * hw;
        cr[0].y = pos.y + (v.y - u.y) * hw;
        cr[1].x = pos.x + (-u.x - v.x) * hw;
        cr[1].y = pos.y + (-u.y - v.y) * hw;
        cr[2].x = pos.x + (u.x - v.x) * hw;
        cr[2].y = pos.y + (u.y - v.y) * hw;
        cr[3].x = pos.x + (u.x + v.x) * hw;
        cr[3].y = pos.y + (u.y + v.y) * hw;
        cr[0].z = cr[1].z = cr[2].z = cr[3].z = pos.z;

        // A cardel's faces are contiguous, so one range selects them all.
        if (c.selected == 1) x.faceSel->SetRange(int(L.firstFace(i)), int(fpc));
    }
    rng = local;
}

}  // namespace

int BuildMesh(CardelStore& store, const BuildParams& params, const CardelDefaults& defaults, CardelRandom& rng,
              Mesh& mesh, TCardelsLayout& layout) {
    // Cleared before anything can throw, so running out of memory while the attributes or the
    // template are made leaves both at 0.
    layout.vshadow = 0;
    layout.hshadow = 0;

    // The added cardel stays in the store, so later builds find it there. Its seed is drawn from
    // rng before writeCardels reseeds the generator.
    if (store.empty()) {
        TCardel c = makeCardel({0, 0, 0}, defaults.width, defaults.height, defaults.matID, rng);
        c.selected = 1;
        store.append(c);
    }

    const CardelMeshLayout L = CardelMeshLayout::FromParams(params.cardels, params.tesselate);
    const int S = L.S, P = L.P;
    const float p = params.pvoffset / 100.0f;
    const int N = store.count();
    const int64_t vpc = L.verticesPerCardel(), fpc = L.facesPerCardel();
    // vpc and fpc are 64-bit, so the products with N do not wrap at 32 bits; this test must
    // precede the casts to int further down.
    if (!L.fits(N)) {
        // Counts past the mesh's ints would wrap in every stage after the build.
        mesh.FreeAll();
        layout = TCardelsLayout{};
        throw std::length_error("a Cardels mesh of " + std::to_string(N) + " cardels at tesselate " +
                                std::to_string(S - 1) + " would hold " + std::to_string(N * fpc) + " faces and " +
                                std::to_string(N * vpc) + " vertices, more than the " +
                                std::to_string(CardelMeshLayout::kMaxMeshElements) + " a mesh holds");
    }
    // Everything that allocates comes before the mesh changes, so a build
    // that runs out of memory leaves the mesh as it was or empty.
    const PreparedAttributes prep = prepareAttributes(params.random, params.autosize);
    const CardelTemplate tpl = makeTemplate(L);
    try {
        mesh.verts.resize(size_t(N * vpc));
        mesh.faces.resize(size_t(N * fpc));
        mesh.tvFace.resize(size_t(N * fpc));
        mesh.tVerts.resize(size_t(L.textureVertices()));
        mesh.faceSel.SetSize(int(N * fpc));
    } catch (...) {
        // Out of memory half way: an empty mesh, never old counts beside new ones.
        mesh.FreeAll();
        layout = TCardelsLayout{};
        throw;
    }

    // One grid of texture vertices over 0..1 serves every cardel; S = 2 gives the coordinates 0,
    // 0.5 and 1.
    const float inv = 1.0f / float(S);
    for (int a = 0; a <= S; ++a)
        for (int b = 0; b <= S; ++b)
            mesh.tVerts[size_t(L.gridIndex(a, b))] = UVVert(float(a) * inv, float(b) * inv, 0.0f);

    // The pointers are taken only now because the append and the resizes above may move the
    // storage. Nothing may resize these arrays until writeCardels returns.
    WriteContext ctx{&prep,
                     store.begin(),
                     N,
                     S,
                     P,
                     p,
                     mesh.verts.data(),
                     mesh.faces.data(),
                     mesh.tvFace.data(),
                     tpl.faces.data(),
                     tpl.tv.data(),
                     tpl.tvMirrored.data(),
                     &mesh.faceSel};
    if (S == 1 && P == 1) writeCardels<1, 1>(ctx, rng);
    else if (S == 1 && P == 2) writeCardels<1, 2>(ctx, rng);
    else writeCardels<0, 0>(ctx, rng);

    layout.facesPerCardel = int32_t(fpc);
    layout.numCardels = N;
    layout.planeCount = P;
    layout.facesPerPlane = int32_t(L.facesPerPlane());
    layout.vshadow = 1;
    layout.hshadow = 1;
    layout.hsoffset = TCardelsLayout::kBuiltHsOffset;
    layout.hsscale = TCardelsLayout::kBuiltHsScale;
    return N;
}
