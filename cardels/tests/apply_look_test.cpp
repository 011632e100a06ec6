#include "cardels/look/core/ApplyLook.h"
#include "cardels/look/core/CardelFaceCompaction.h"
#include "cardels/look/core/TrailingFaceCloseUp.h"
#include "cardels/object/core/BuildMesh.h"
#include "shared/CardelMeshLayout.h"
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr float kEps = 1e-4f;
constexpr float kQuarterTurn = 1.5707964f;

void ExpectNear(const Point3& a, const Point3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A cardel with stored rotation 0: its plane runs along +Y (width axis u = (0, 1)).
TCardel Cardel(Point3 pos, float w = 10, float h = 20, float rotation = 0) {
    TCardel c;
    c.pos = pos;
    c.width = w;
    c.height = h;
    c.rotation = rotation;
    return c;
}

// A Cardels mesh as the object builds it, with its records.
struct Scene {
    std::vector<TCardel> records;
    Mesh mesh;
    CardelMeshLayout layout;
    float pivot = 0.5f;

    Scene(std::vector<TCardel> cardels, int planes = 1, int segments = 1, float pvoffset = 50) {
        CardelStore store;
        store.replaceAll(std::move(cardels));
        BuildParams bp;
        bp.cardels = planes - 1;
        bp.tesselate = segments - 1;
        bp.pvoffset = pvoffset;
        CardelRandom rng;
        TCardelsLayout built;
        BuildMesh(store, bp, CardelDefaults{}, rng, mesh, built);
        records = store.all();
        layout = {planes, segments};
        pivot = pvoffset / 100.0f;
    }

    // Turning towards a non-camera target far along +X, no light.
    LookInput Input() const {
        LookInput in;
        in.targetTM = TransMatrix({1e5f, 0, 0});
        in.planes = layout.P;
        in.segments = layout.S;
        in.pivot = pivot;
        return in;
    }
    LookResult Apply(const LookInput& in) { return applyLook(mesh, records, in); }

    const Point3& Vert(int cardel, int64_t k) const { return mesh.verts[size_t(layout.firstVertex(cardel) + k)]; }
    Point3 LowerCorner(int cardel, int which) const { return Vert(cardel, which ? layout.secondLowerCorner() : 0); }
    int64_t CardStart() const { return layout.P * layout.verticesPerGrid(); }
    int64_t QuadStart() const { return CardStart() + layout.verticesPerGrid(); }
};

void ExpectSameMesh(const Mesh& a, const Mesh& b) {
    EXPECT_TRUE(a.verts == b.verts);
    EXPECT_TRUE(a.faces == b.faces);
    EXPECT_TRUE(a.tvFace == b.tvFace);
    EXPECT_TRUE(a.faceSel == b.faceSel);
}

void ExpectAllFinite(const Mesh& m) {
    for (const Point3& p : m.verts) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

// A light whose Z axis (the row that gives its direction) is `z`.
Matrix3 LightWithZAxis(const Point3& z) {
    Matrix3 m;
    m.SetRow(2, z);
    return m;
}

// Whether the horizontal directions of a and b agree.
void ExpectSameHeading(Point3 a, Point3 b) {
    a.z = b.z = 0;
    EXPECT_NEAR(DotProd(Normalize(a), Normalize(b)), 1.0f, 1e-6f);
}

// A plane with width axis u faces the way u turned a quarter clockwise.
void ExpectFacing(const Point3& u, const Point3& toTarget) { ExpectSameHeading({u.y, -u.x, 0}, toTarget); }

TEST(ApplyLook, EmptyMeshHasNoCardels) {
    Mesh mesh;
    LookInput in;
    in.limit = in.targetIsCamera = true;
    in.lightTM = Matrix3();
    in.hideShadows = false;
    const LookResult r = applyLook(mesh, {}, in);
    EXPECT_TRUE(r.applied);
    EXPECT_EQ(r.cardels, 0);
    EXPECT_EQ(mesh.getNumVerts(), 0);
}

TEST(ApplyLook, CardelAcrossTheTargetTurnsByNothingOrAHalfTurn) {
    // Lower corners (0, 0, 0) and (0, 10, 0): the width axis already stands
    // at right angles to the direction to either target.
    struct Case {
        Point3 target;
        bool swaps;
    };
    for (const Case& c : {Case{{100, 5, 0}, false}, Case{{-100, 5, 0}, true}}) {
        SCOPED_TRACE(c.swaps ? "half turn" : "no turn");
        Scene s({Cardel({0, 5, 0})});
        const Mesh before = s.mesh;
        ASSERT_EQ(s.LowerCorner(0, 0), Point3(0, 0, 0));
        ASSERT_EQ(s.LowerCorner(0, 1), Point3(0, 10, 0));
        LookInput in = s.Input();
        in.targetTM = TransMatrix(c.target);
        s.Apply(in);
        if (!c.swaps) {
            EXPECT_TRUE(s.mesh.verts == before.verts);  // bit for bit
            continue;
        }
        ExpectNear(s.LowerCorner(0, 0), {0, 10, 0});
        ExpectNear(s.LowerCorner(0, 1), {0, 0, 0});
        ExpectNear(s.Vert(0, 1), {0, 10, 20});  // upper corners trade places too
        ExpectNear(s.Vert(0, 3), {0, 0, 20});
    }
}

TEST(ApplyLook, PivotFractionSetsTheAxisOfTheTurn) {
    // The plane runs along +Y from the pivot's point of view; a target far
    // along +Y asks for a quarter turn counter-clockwise. The record's foot
    // point is the pivot whatever the fraction.
    struct Case {
        float pvoffset;
        Point3 corner0, corner1;
    };
    const Case cases[] = {
        {0, {0, 0, 0}, {-10, 0, 0}},   // swings about the first lower corner
        {50, {5, 0, 0}, {-5, 0, 0}},   // turns in place
        {100, {10, 0, 0}, {0, 0, 0}},  // swings about the second lower corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pvoffset);
        Scene s({Cardel({0, 0, 0})}, 1, 1, c.pvoffset);
        LookInput in = s.Input();
        in.targetTM = TransMatrix({0, 1e4f, 0});
        s.Apply(in);
        ExpectNear(s.LowerCorner(0, 0), c.corner0);
        ExpectNear(s.LowerCorner(0, 1), c.corner1);
        ExpectNear(s.Vert(0, 1), c.corner0 + Point3(0, 0, 20));
    }
}

TEST(ApplyLook, EveryPlaneVertexTurnsToFaceTheTarget) {
    // Two crossed planes of 3 x 3 quads: both turn as one rigid body, so
    // plane 1 ends at right angles to the target and plane 2 points at it.
    Scene s({Cardel({3, -2, 1}, 12, 24, 0.4f)}, 2, 3);
    const Mesh before = s.mesh;
    LookInput in = s.Input();
    const Point3 target(-40, 70, 9);
    in.targetTM = TransMatrix(target);
    s.Apply(in);
    ExpectFacing(s.LowerCorner(0, 1) - s.LowerCorner(0, 0), target - Point3(3, -2, 1));
    const int64_t planeVerts = s.CardStart();
    for (int64_t a = 0; a < planeVerts; ++a)
        for (int64_t b = a + 1; b < planeVerts; b += 7)
            EXPECT_NEAR((s.Vert(0, a) - s.Vert(0, b)).Length(), (before.verts[a] - before.verts[b]).Length(), 1e-3f);
}

TEST(ApplyLook, StateTransformTakesTheCardelsIntoWorldSpace) {
    // The object sits at world (1000, -500) turned and scaled; a camera
    // looking down at that spot sees it only when the state carries the node
    // transform. Without it the object's origin counts as the world origin.
    const Matrix3 node = ScaleMatrix({2, 2, 2}) * RotateZMatrix(0.7f) * TransMatrix({1000, -500, 0});
    const Point3 target(1000, -300, 500);
    struct Case {
        const char* what;
        Matrix3 state;
        bool culled;
    };
    for (const Case& c : {Case{"node transform", node, false}, Case{"identity", Matrix3(), true}}) {
        SCOPED_TRACE(c.what);
        Scene s({Cardel({0, 0, 0}), Cardel({0, 0, 0}, 10, 20, 2.0f)});
        LookInput in = s.Input();
        in.stateTM = c.state;
        in.targetTM = TransMatrix(target);
        // Turning alone: the width axis, in world space, ends at right angles
        // to the direction from the pivot to the target, with the front towards it.
        Scene turned = s;
        turned.Apply(in);
        for (int i = 0; i < 2; ++i) {
            const Point3 p0 = turned.LowerCorner(i, 0) * c.state, p1 = turned.LowerCorner(i, 1) * c.state;
            SCOPED_TRACE(i);
            ExpectFacing(p1 - p0, target - (p0 + p1) / 2);
        }
        in.limit = in.targetIsCamera = true;
        in.fov = kQuarterTurn;
        in.farDist = 600;
        const LookResult r = s.Apply(in);
        EXPECT_EQ(r.culled, c.culled ? 2 : 0);
    }
}

TEST(ApplyLook, CullingDropsExactlyTheCardelsOutsideTheView) {
    // A row of cardels under a camera looking down: the view covers |x| < 100.
    std::vector<TCardel> row;
    for (int i = 0; i < 9; ++i) {
        row.push_back(Cardel({float(i - 4) * 40, float(i), 0}, 10, 20, 0.3f * float(i)));
        row.back().selected = i % 2;
        row.back().matID = 1 + i;
    }
    const bool kept[9] = {false, false, true, true, true, true, true, false, false};
    for (int planes : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "planes " << planes);
        Scene s(row, planes, 2);
        LookInput in = s.Input();
        in.targetTM = TransMatrix({0, 0, 500});
        in.targetIsCamera = true;
        in.fov = kQuarterTurn;
        in.farDist = 100;
        in.lightTM = LightWithZAxis({1, 1, 1});
        Scene all = s;
        const LookResult none = all.Apply(in);
        EXPECT_EQ(none.culled, 0);
        in.limit = true;
        const LookResult r = s.Apply(in);
        EXPECT_TRUE(r.applied);
        EXPECT_EQ(r.cardels, 9);
        EXPECT_EQ(r.culled, 4);

        const int64_t vpc = s.layout.verticesPerCardel(), fpc = s.layout.facesPerCardel();
        ASSERT_EQ(s.mesh.getNumVerts(), 5 * vpc);
        ASSERT_EQ(s.mesh.getNumFaces(), 5 * fpc);
        ASSERT_EQ(s.mesh.tvFace.size(), s.mesh.faces.size());
        ASSERT_EQ(s.mesh.faceSel.GetSize(), s.mesh.getNumFaces());
        // The kept cardels come through as the pass without culling leaves
        // them, moved down to close the gaps.
        int64_t out = 0;
        for (int i = 0; i < 9; ++i) {
            if (!kept[i]) continue;
            SCOPED_TRACE(i);
            const int64_t shift = (i - out) * vpc;
            for (int64_t k = 0; k < vpc; ++k) EXPECT_EQ(s.mesh.verts[out * vpc + k], all.mesh.verts[i * vpc + k]);
            for (int64_t f = 0; f < fpc; ++f) {
                const Face& got = s.mesh.faces[out * fpc + f];
                Face want = all.mesh.faces[i * fpc + f];
                for (DWORD& v : want.v) v -= DWORD(shift);
                EXPECT_EQ(got, want);
                EXPECT_EQ(s.mesh.tvFace[out * fpc + f], all.mesh.tvFace[i * fpc + f]);
                EXPECT_EQ(s.mesh.faceSel[int(out * fpc + f)], all.mesh.faceSel[int(i * fpc + f)]);
            }
            ++out;
        }
    }
}

TEST(ApplyLook, CollapsedViewCullsEverything) {
    struct Case {
        float fov, farDist;
    };
    for (const Case& c : {Case{0, 1000}, Case{kQuarterTurn, 0}}) {
        SCOPED_TRACE(testing::Message() << "fov " << c.fov << " far " << c.farDist);
        Scene s({Cardel({0, 0, 0}), Cardel({30, -20, 0}), Cardel({-300, 200, 0})});
        LookInput in = s.Input();
        in.targetTM = TransMatrix({0, 0, 100});
        in.limit = in.targetIsCamera = true;
        in.fov = c.fov;
        in.farDist = c.farDist;
        const LookResult r = s.Apply(in);
        EXPECT_EQ(r.culled, 3);
        EXPECT_EQ(s.mesh.getNumVerts(), 0);
        EXPECT_EQ(s.mesh.getNumFaces(), 0);
        EXPECT_EQ(s.mesh.faceSel.GetSize(), 0);
    }
}

TEST(ApplyLook, NonCameraTargetTurnsButNeverCulls) {
    Scene s({Cardel({0, 0, 0}), Cardel({5000, 0, 0})});
    const Mesh before = s.mesh;
    LookInput in = s.Input();
    in.targetTM = TransMatrix({0, 100, 0});
    in.limit = true;
    in.targetIsCamera = false;
    in.farDist = 0;
    const LookResult r = s.Apply(in);
    EXPECT_EQ(r.culled, 0);
    ASSERT_EQ(s.mesh.getNumVerts(), before.getNumVerts());
    EXPECT_FALSE(s.mesh.verts == before.verts);
}

TEST(ApplyLook, ShadowPartsFaceTheLight) {
    // A light whose Z axis heads along +X: the shadow parts stand across it,
    // width axis +Y, as does the plane turned to a target along +X.
    struct Case {
        int hsoffset;
        float quadZ;
    };
    for (const Case& c : {Case{0, 7}, Case{100, 37}, Case{50, 22}}) {
        SCOPED_TRACE(c.hsoffset);
        Scene s({Cardel({4, 6, 7}, 10, 30, 1.1f)}, 1, 2);
        const TCardel& rec = s.records[0];
        LookInput in = s.Input();
        in.targetTM = TransMatrix({1000, 6, 7});
        in.lightTM = LightWithZAxis({1, 0, -1});
        in.hsoffset = c.hsoffset;
        in.hsscale = 80;
        s.Apply(in);
        ExpectNear(s.LowerCorner(0, 0), {4, 1, 7});
        ExpectNear(s.LowerCorner(0, 1), {4, 11, 7});
        // The vertical card lies on the turned plane: same place, same heights.
        const int64_t card = s.CardStart();
        for (int64_t k = 0; k < s.layout.verticesPerGrid(); ++k) ExpectNear(s.Vert(0, card + k), s.Vert(0, k));
        // The quad is the footprint square turned as the card was (from the
        // cardel's built heading to +Y: by its rotation 1.1), scaled to 80 %
        // about the pivot and lifted.
        const float rotL = 1.1f;
        const Matrix3 expected =
            TransMatrix({-4, -6, 0}) * RotateZMatrix(rotL) * ScaleMatrix({0.8f, 0.8f, 1}) * TransMatrix({4, 6, 0});
        for (int k = 0; k < 4; ++k) {
            Point3 want = rec.corner[k] * expected;
            want.z = c.quadZ;
            ExpectNear(s.Vert(0, s.QuadStart() + k), want, 1e-3f);
        }
    }
}

TEST(ApplyLook, VerticalCardStandsAcrossTheLightUnderAStateTransform) {
    const Matrix3 node = RotateZMatrix(-0.4f) * TransMatrix({50, 50, 3});
    Scene s({Cardel({1, 2, 0}, 10, 20, 0.9f)}, 2, 1);
    LookInput in = s.Input();
    in.stateTM = node;
    in.targetTM = TransMatrix({0, 400, 0});
    in.lightTM = RotateXMatrix(0.5f) * RotateZMatrix(2.2f);  // slanting, heading set by its Z axis
    in.hshadow = false;
    const Mesh before = s.mesh;
    s.Apply(in);
    const int64_t card = s.CardStart(), S = s.layout.S;
    const Point3 a = s.Vert(0, card) * node, b = s.Vert(0, card + S * (S + 1)) * node;
    const Point3 lightZ = in.lightTM->GetRow(2);
    ExpectSameHeading(b - a, {-lightZ.y, lightZ.x, 0});
    // The card's top row takes the height of plane 2's top row.
    EXPECT_FLOAT_EQ(s.Vert(0, card + 1).z, s.Vert(0, card + 1 - s.layout.verticesPerGrid()).z);
    // The quad is off and stays collapsed.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s.Vert(0, s.QuadStart() + k), before.verts[size_t(s.QuadStart() + k)]);
}

TEST(ApplyLook, QuadHeightComesFromTheFirstVertexBeforeTheTurn) {
    // A node tilted about X: turning the plane about a vertical world axis
    // changes its heights in object space, but the quad is lifted from the
    // first vertex's height as the object built it.
    const Matrix3 tilted = RotateXMatrix(0.3f) * TransMatrix({50, 50, 3});
    Scene s({Cardel({0, 0, 5}, 10, 20, 0.4f)});
    LookInput in = s.Input();
    in.stateTM = tilted;
    in.targetTM = TransMatrix({-300, 200, 0});
    in.lightTM = LightWithZAxis({1, 2, -1});
    in.hsoffset = 50;
    s.Apply(in);
    ASSERT_GT(std::fabs(s.Vert(0, 0).z - 5), 0.1f);  // the turn did move the first vertex's height
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(s.Vert(0, s.QuadStart() + k).z, 15);
}

TEST(ApplyLook, HiddenFlagsFollowShadowsAndHideSetting) {
    struct Case {
        const char* what;
        bool light, vshadow, hshadow, hide;
        bool allShown;
    };
    const Case cases[] = {
        {"shadows shown", true, true, true, false, true},
        {"vertical only, shown", true, true, false, false, true},
        {"shadows hidden", true, true, true, true, false},
        {"no light", false, true, true, false, false},
        {"both shadows off", true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s({Cardel({0, 0, 0}), Cardel({20, 0, 0})});
        for (Face& f : s.mesh.faces) f.SetHide(true);  // every face, not only the shadow ones
        LookInput in = s.Input();
        if (c.light) in.lightTM = LightWithZAxis({0.3f, 0.5f, -1});
        in.vshadow = c.vshadow;
        in.hshadow = c.hshadow;
        in.hideShadows = c.hide;
        s.Apply(in);
        for (const Face& f : s.mesh.faces) EXPECT_EQ(f.Hidden(), !c.allShown);
    }
}

TEST(ApplyLook, ZeroDirectionsLeaveNoNonNumbers) {
    struct Case {
        const char* what;
        float width;
        Point3 target;
        Point3 lightZ;
        bool planesMove, shadowsMove, facesShown;
    };
    const Case cases[] = {
        // Seen from straight above every heading faces the target: no turn.
        {"target above the pivot", 10, {0, 0, 500}, {1, 1, -1}, false, true, true},
        {"target below the pivot", 10, {0, 0, -500}, {1, 1, -1}, false, true, true},
        // Without width there is no axis to turn or measure the light against.
        {"cardel without width", 0, {300, 0, 0}, {1, 1, -1}, false, false, true},
        // A light straight down or up gives the shadows no heading: as if no light.
        {"light straight down", 10, {300, 0, 0}, {0, 0, 1}, true, false, false},
        {"light straight up", 10, {300, 0, 0}, {0, 0, -1}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s({Cardel({0, 0, 0}, c.width, 20, 0.3f)}, 2, 2);
        const Mesh before = s.mesh;
        LookInput in = s.Input();
        in.targetTM = TransMatrix(c.target);
        in.lightTM = LightWithZAxis(c.lightZ);
        in.hideShadows = false;
        const LookResult r = s.Apply(in);
        EXPECT_TRUE(r.applied);
        ExpectAllFinite(s.mesh);
        const auto moved = [&](int64_t from, int64_t to) {
            for (int64_t k = from; k < to; ++k)
                if (!(s.Vert(0, k) == before.verts[size_t(k)])) return true;
            return false;
        };
        EXPECT_EQ(moved(0, s.CardStart()), c.planesMove);
        EXPECT_EQ(moved(s.CardStart(), s.layout.verticesPerCardel()), c.shadowsMove);
        EXPECT_EQ(s.mesh.faces.back().Hidden(), !c.facesShown);
    }
}

TEST(ApplyLook, ChangedTopologyLeavesTheMeshUntouched) {
    struct Case {
        const char* what;
        void (*change)(Scene&);
    };
    const Case cases[] = {
        {"a vertex added",
         [](Scene& s) {
             s.mesh.verts.push_back({1, 2, 3});
         }},
        {"a vertex removed", [](Scene& s) { s.mesh.verts.pop_back(); }},
        {"a face removed", [](Scene& s) { s.mesh.setNumFaces(s.mesh.getNumFaces() - 1); }},
        {"a cardel's faces added",
         [](Scene& s) { s.mesh.setNumFaces(s.mesh.getNumFaces() + int(s.layout.facesPerCardel())); }},
        {"a record missing", [](Scene& s) { s.records.pop_back(); }},
        {"other plane count", [](Scene& s) { s.layout.P = 1; }},
        {"other segment count", [](Scene& s) { s.layout.S = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s({Cardel({0, 0, 0}), Cardel({500, 0, 0}), Cardel({0, 30, 0})}, 2, 2);
        c.change(s);
        const Mesh before = s.mesh;
        LookInput in = s.Input();
        in.targetTM = TransMatrix({0, 0, 100});
        in.limit = in.targetIsCamera = true;
        in.fov = kQuarterTurn;
        in.farDist = 100;
        in.lightTM = LightWithZAxis({1, 0, -1});
        in.hideShadows = false;
        const LookResult r = s.Apply(in);
        EXPECT_FALSE(r.applied);
        ExpectSameMesh(s.mesh, before);
    }
}

TEST(ApplyLook, CullingDropsFacesThatReachIntoOtherCardels) {
    // Counts as built, but two faces rewired below into other cardels'
    // blocks: one into a cardel that is culled, one into a kept one. Neither
    // may come out pointing at a vertex that moved or is gone.
    Scene s({Cardel({-150, 0, 0}), Cardel({0, 0, 0}), Cardel({50, 0, 0}), Cardel({150, 0, 0})}, 1, 2);
    const int64_t vpc = s.layout.verticesPerCardel(), fpc = s.layout.facesPerCardel();
    s.mesh.faces[size_t(fpc + 3)].v[0] = DWORD(3 * vpc + 1);
    s.mesh.faces[size_t(2 * fpc + 1)].v[1] = DWORD(vpc + 2);
    s.mesh.faceSel.ClearAll();
    s.mesh.faceSel.SetRange(int(2 * fpc), int(fpc));
    LookInput in = s.Input();
    in.targetTM = TransMatrix({0, 0, 100});
    in.limit = in.targetIsCamera = true;
    in.fov = kQuarterTurn;
    in.farDist = 100;
    const LookResult r = s.Apply(in);
    EXPECT_TRUE(r.applied);
    EXPECT_EQ(r.culled, 2);
    ASSERT_EQ(s.mesh.getNumVerts(), 2 * vpc);
    ASSERT_EQ(s.mesh.getNumFaces(), 2 * fpc - 2);
    ASSERT_EQ(s.mesh.faceSel.GetSize(), s.mesh.getNumFaces());
    for (int f = 0; f < s.mesh.getNumFaces(); ++f) {
        SCOPED_TRACE(f);
        for (DWORD v : s.mesh.faces[f].v) EXPECT_LT(v, DWORD(s.mesh.getNumVerts()));
        EXPECT_EQ(s.mesh.faceSel[f], f >= fpc - 1);  // the second cardel's faces stay selected
    }
}

// 700 cardels in long runs, those to be kept near the origin and the others
// far out along +X, with a face of a few cardels rewired into the next block.
struct RunsField {
    Scene s;
    std::vector<bool> kept;
};

RunsField MakeRunsField(int planes, int segments) {
    std::vector<TCardel> cardels;
    std::vector<bool> kept;
    for (int i = 0; i < 700; ++i) {
        const bool in = (i >= 10 && i < 250) || (i >= 251 && i < 400) || (i >= 460 && i < 700 && i % 97 != 0);
        cardels.push_back(Cardel({in ? float(i % 7) : 1000.0f, 0, 0}, 2, 20, 0.01f * float(i)));
        cardels.back().selected = i % 3 == 0;
        kept.push_back(in);
    }
    RunsField field{Scene(cardels, planes, segments), kept};
    Scene& s = field.s;
    const int64_t vpc = s.layout.verticesPerCardel(), fpc = s.layout.facesPerCardel();
    for (int i : {5, 120, 300, 301, 555})  // culled, then kept cardels
        s.mesh.faces[size_t(i * fpc + 2)].v[1] = DWORD((i + 1) * vpc);
    return field;
}

void ExpectCloseUpLikeOneByOne(int planes, int segments) {
    RunsField field = MakeRunsField(planes, segments);
    Scene& s = field.s;
    const std::vector<bool>& kept = field.kept;
    const int64_t vpc = s.layout.verticesPerCardel(), fpc = s.layout.facesPerCardel();
    LookInput in = s.Input();
    in.targetTM = TransMatrix({0, 0, 100});
    in.targetIsCamera = true;
    in.fov = kQuarterTurn;
    in.farDist = 100;
    in.lightTM = LightWithZAxis({1, 0, -1});
    in.hideShadows = false;
    Scene all = s;
    all.Apply(in);
    in.limit = true;
    const LookResult r = s.Apply(in);
    ASSERT_TRUE(r.applied);

    Mesh want;
    int64_t out = 0;
    for (int64_t i = 0; i < int64_t(kept.size()); ++i) {
        if (!kept[size_t(i)]) continue;
        const DWORD lo = DWORD(i * vpc), shift = DWORD((i - out) * vpc);
        for (int64_t k = 0; k < vpc; ++k) want.verts.push_back(all.mesh.verts[size_t(i * vpc + k)]);
        for (int64_t f = i * fpc; f < (i + 1) * fpc; ++f) {
            Face face = all.mesh.faces[size_t(f)];
            bool own = true;
            for (DWORD& v : face.v) own = own && v - lo < DWORD(vpc), v -= shift;
            if (!own) continue;
            want.faces.push_back(face);
            want.tvFace.push_back(all.mesh.tvFace[size_t(f)]);
            want.faceSel.SetSize(want.faceSel.GetSize() + 1, true);
            want.faceSel.Set(want.faceSel.GetSize() - 1, all.mesh.faceSel[int(f)]);
        }
        ++out;
    }
    EXPECT_EQ(r.culled, int(kept.size()) - int(out));
    ASSERT_EQ(s.mesh.getNumFaces(), int(want.faces.size()));
    ExpectSameMesh(s.mesh, want);
}

TEST(ApplyLook, LongRunsOfKeptCardelsCloseUpLikeOneByOne) {
    // Runs of kept cardels longer than the pieces the faces are moved in and
    // across many batches, with faces rewired into other blocks in the middle
    // of runs: the result must be what moving each face on its own gives. The
    // tesselated field has enough faces for them to be closed up on a second
    // thread, handed over in stretches that cut runs.
    for (auto [planes, segments] : {std::pair{1, 1}, std::pair{2, 4}}) {
        SCOPED_TRACE(testing::Message() << "planes " << planes << ", segments " << segments);
        ExpectCloseUpLikeOneByOne(planes, segments);
    }
    EXPECT_GE((700 * CardelMeshLayout{2, 4}.facesPerCardel()), kThreadedCloseUpFaces);
}

// The field's keep bits, one per cardel.
std::vector<uint64_t> KeepBits(const std::vector<bool>& kept) {
    std::vector<uint64_t> keep((kept.size() + 63) / 64);
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i]) keep[i / 64] |= uint64_t(1) << (i % 64);
    return keep;
}

// The first `count` faces of two meshes, their texture faces and selection bits agree.
void ExpectSameFirstFaces(const Mesh& got, const Mesh& want, int64_t count) {
    for (int64_t f = 0; f < count; ++f) {
        SCOPED_TRACE(f);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(got.faces[size_t(f)].v[k], want.faces[size_t(f)].v[k]);
            EXPECT_EQ(got.tvFace[size_t(f)].t[k], want.tvFace[size_t(f)].t[k]);
        }
        EXPECT_EQ(got.faces[size_t(f)].flags, want.faces[size_t(f)].flags);
        EXPECT_EQ(got.faceSel[int(f)], want.faceSel[int(f)]);
    }
}

TEST(CardelFaceCompactor, StretchesCuttingRunsCloseUpLikeOneGo) {
    // Handed the cardels a stretch at a time, as when it trails the vertex
    // pass, with stretches ending inside runs, inside keep words and empty.
    RunsField field = MakeRunsField(1, 1);
    const int64_t n = int64_t(field.kept.size());
    const int64_t vpc = field.s.layout.verticesPerCardel(), fpc = field.s.layout.facesPerCardel();
    const std::vector<uint64_t> keep = KeepBits(field.kept);
    Mesh once = field.s.mesh, stretches = field.s.mesh;
    const int64_t want = compactCardelFaces(once, keep, n, vpc, fpc, true);
    CardelFaceCompactor c(stretches, keep, vpc, fpc, true);
    for (int64_t upTo : {0, 1, 64, 100, 100, 256, 257, 300, 461, 699, 700}) c.advance(upTo);
    ASSERT_EQ(c.facesKept(), want);
    ExpectSameFirstFaces(stretches, once, want);
}

TEST(TrailingFaceCloseUp, SecondThreadClosesUpLikeOneGo) {
    // Handed stretches that cut runs, with faces dropped from inside runs,
    // and finished before or after the second thread has caught up.
    RunsField field = MakeRunsField(2, 4);
    const int64_t n = int64_t(field.kept.size());
    const int64_t vpc = field.s.layout.verticesPerCardel(), fpc = field.s.layout.facesPerCardel();
    const std::vector<uint64_t> keep = KeepBits(field.kept);
    Mesh once = field.s.mesh;
    const int64_t want = compactCardelFaces(once, keep, n, vpc, fpc, false);
    for (bool late : {false, true}) {
        SCOPED_TRACE(late ? "finished late" : "finished at once");
        Mesh mesh = field.s.mesh;
        TrailingFaceCloseUp closeUp(mesh, keep, n, vpc, fpc, false, true);
        for (int64_t upTo : {64, 256, 300, 512}) closeUp.handOver(upTo);
        if (late) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(closeUp.finish(), want);
        ExpectSameFirstFaces(mesh, once, want);
    }
}

TEST(ApplyLook, ExtraRecordsAreIgnored) {
    Scene s({Cardel({0, 0, 0}), Cardel({500, 0, 0})});
    s.records.push_back(Cardel({9, 9, 9}));
    LookInput in = s.Input();
    in.lightTM = LightWithZAxis({1, 0, -1});
    const LookResult r = s.Apply(in);
    EXPECT_TRUE(r.applied);
    EXPECT_EQ(r.cardels, 2);
}

}  // namespace
