// The Surf modifier in the host: cardels seated on a picked surface through
// the object's transform, pivot sample points, the own node, analyses shared
// by reference count, the surface deleted, following an animated surface
// (always or only in render), the "Update" button, clones, surfaces that give
// no mesh, and scene files.
#include "CardelsHostTest.h"
#include "hostapp/files/SceneFile.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/scene/SceneRender.h"
#include "shared/CardelMeshLayout.h"
#include "shared/host/Assert.h"
#include "shared/host/Modifier.h"
#include "shared/host/TriObject.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A geometric object that cannot become a triangle mesh.
class Lump : public GeomObject {
public:
    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
};

class CdsurfTest : public CardelsTest {
protected:
    void SetUp() override {
        CardelsTest::SetUp();
        asserts_ = HostAssertCount();
    }
    // Internal errors reported since the test began.
    int Asserts() const { return HostAssertCount() - asserts_; }

    // Sets a parameter by internal name, across the target's blocks.
    template <class T>
    static bool Set(Animatable* a, const char* name, T value, TimeValue t = 0) {
        for (int i = 0; i < a->NumParamBlocks(); ++i) {
            IParamBlock2* pb = a->GetParamBlock(i);
            if (ParamDef* d = pb->GetDesc()->GetParamDefByName(name)) return pb->SetValue(d->ID, t, value);
        }
        ADD_FAILURE() << "no parameter " << name;
        return false;
    }

    // A flat ground of 2 x 2 quads, `size` wide and long, centred on (0, 0, z).
    static INode* Ground(float z, float size = 200) {
        INode* n = MakeNode("Plane");
        Object* o = n->GetObjectRef();
        EXPECT_TRUE(Set(o, "width", size) && Set(o, "length", size) && Set(o, "widthsegs", 2) &&
                    Set(o, "lengthsegs", 2));
        MoveTo(n, {0, 0, z});
        return n;
    }

    // A plane turned about Y, so that its height over x is -slope * x.
    static INode* Slope(float slope) {
        INode* n = Ground(0, 1000);
        Matrix3 tm = RotateYMatrix(std::atan(slope));
        n->SetNodeTM(0, tm);
        return n;
    }

    // Keys the node to rise from height 0 at frame 0 to 20 at frame 10.
    static std::string Rise(const char* name) {
        return Run("local g = host.getNode('" + std::string(name) + "')\n"
                   "g:setPositionKey(0, {0, 0, 0})\n"
                   "g:setPositionKey(10, {0, 0, 20})");
    }

    static void MoveTo(INode* n, Point3 p) {
        Matrix3 tm = TransMatrix(p);
        n->SetNodeTM(0, tm);
    }

    // A Cardels node with 20 x 30 cardels standing at the given feet.
    static INode* CardelsAt(std::initializer_list<Point3> feet, int tesselate = 0, float pvoffset = 50) {
        INode* n = NewNode();
        Object* o = ObjectOf(n);
        for (Point3 p : feet) Call(o, "create", {P(p.x, p.y, p.z), F(20), F(30), N(1)});
        EXPECT_TRUE(Set(o, "tesselate", tesselate) && Set(o, "pvoffset", pvoffset));
        return n;
    }

    // A Surf modifier on `node` seating it on `surface`.
    static Modifier* Surf(INode* node, INode* surface) {
        auto* m = static_cast<Modifier*>(Make("Cardels Surf"));
        EXPECT_TRUE(Set(m, "surface", surface));
        node->AddWSModifier(m);
        return m;
    }

    // The node's evaluated mesh in object space.
    static Mesh Evaluated(INode* n, TimeValue t = 0) {
        Object* o = n->EvalWorldState(t).obj;
        if (auto* tri = dynamic_cast<TriObject*>(o)) return tri->mesh;
        return MeshOf(o, t);
    }

    static CardelMeshLayout Layout(INode* n) {
        IParamBlock2* gen = ObjectOf(n)->GetParamBlock(0);
        return CardelMeshLayout::FromParams(gen->GetInt(0), gen->GetInt(2));
    }

    // World position of vertex `v` (within each cardel) of every cardel at t.
    static std::vector<Point3> World(INode* n, int64_t v = 0, TimeValue t = 0) {
        const Mesh m = Evaluated(n, t);
        const Matrix3 tm = n->GetObjTMAfterWSM(t);
        const CardelMeshLayout L = Layout(n);
        std::vector<Point3> out;
        for (int64_t k = 0; k < m.getNumFaces() / L.facesPerCardel(); ++k)
            out.push_back(m.verts[size_t(L.firstVertex(k) + v)] * tm);
        return out;
    }
    // The world height of every cardel's pivot (its lower edge's middle with
    // the pivot in the middle, as the helpers here build them).
    static std::vector<float> PivotZ(INode* n, TimeValue t = 0) {
        std::vector<float> z;
        for (const Point3& p : World(n, 0, t)) z.push_back(p.z);
        return z;
    }

    // Analyses built so far: each build shows the wait cursor and ends with
    // the arrow shown again.
    static int Builds() {
        const auto& c = host::Status().cursors;
        return int(std::count(c.begin(), c.end(), "arrow"));
    }

    static void ExpectHeights(INode* n, std::vector<float> expected, TimeValue t = 0, const char* what = "") {
        const std::vector<float> z = PivotZ(n, t);
        ASSERT_EQ(z.size(), expected.size()) << what;
        for (size_t k = 0; k < z.size(); ++k) EXPECT_NEAR(z[k], expected[k], 1e-3) << what << " cardel " << k;
    }

private:
    int asserts_ = 0;
};

TEST_F(CdsurfTest, SeatsCardelsOnAGroundPlaneThroughTheNodesTransform) {
    INode* ground = Ground(10);
    INode* n = CardelsAt({{0, 0, 0}, {50, -20, 0}, {300, 0, 0}});
    Surf(n, ground);
    ExpectHeights(n, {10, 10, 0}, 0, "cardels beyond the plane's edge stay");
    // Whole cardels move: the tops stay 30 above the feet.
    const std::vector<Point3> tops = World(n, 1);
    EXPECT_NEAR(tops[0].z, 40, 1e-4);
    EXPECT_NEAR(tops[2].z, 30, 1e-4);

    MoveTo(n, {0, 0, 4});
    const Mesh m = Evaluated(n);
    const int64_t V = Layout(n).verticesPerCardel();
    EXPECT_NEAR(m.verts[0].z, 6, 1e-4) << "lifted by 6 in object space";
    EXPECT_NEAR(m.verts[size_t(2 * V)].z, 0, 1e-4);
    ExpectHeights(n, {10, 10, 4}, 0, "node at z = 4");
    EXPECT_EQ(Builds(), 1) << "moving the cardels does not analyse the surface again";
}

TEST_F(CdsurfTest, SeatsEachCardelUnderItsOwnPivotOnASlope) {
    INode* slope = Slope(0.5f);
    INode* n = CardelsAt({{-60, 0, 0}, {0, 30, 5}, {80, -10, -5}}, 1);
    const Mesh before = Evaluated(n);
    Surf(n, slope);
    ExpectHeights(n, {30, 0, -40});
    const Mesh after = Evaluated(n);
    const int64_t V = Layout(n).verticesPerCardel();
    ASSERT_EQ(after.verts.size(), before.verts.size());
    for (size_t i = 0; i < after.verts.size(); ++i) {
        // Only moved up or down, and each cardel as a whole: it stays upright.
        EXPECT_EQ(after.verts[i].x, before.verts[i].x) << i;
        EXPECT_EQ(after.verts[i].y, before.verts[i].y) << i;
        const size_t first = size_t(int64_t(i) / V * V);
        EXPECT_NEAR(after.verts[i].z - before.verts[i].z, after.verts[first].z - before.verts[first].z, 1e-4) << i;
    }
    EXPECT_EQ(after.faces, before.faces);
}

// With tesselate 2 (S = 3) the first plane's lower corners are vertices 0
// and 12; the pivot displacement puts the sample point on one of them.
TEST_F(CdsurfTest, SamplesTheSurfaceAtTheLowerCornerThePivotDisplacementNames) {
    const struct {
        float pvoffset;
        int64_t onSurface, other;
    } cases[] = {{0, 0, 12}, {100, 12, 0}};
    for (const auto& c : cases) {
        host::ResetScene();
        INode* slope = Slope(0.5f);
        INode* n = CardelsAt({{10, 0, 0}}, 2, c.pvoffset);
        ASSERT_EQ(Layout(n).secondLowerCorner(), 12);
        Surf(n, slope);
        const Point3 on = World(n, c.onSurface)[0], other = World(n, c.other)[0];
        EXPECT_NEAR(on.z, -0.5f * on.x, 1e-3) << c.pvoffset;
        EXPECT_NEAR(other.z, on.z, 1e-4) << "the lower edge stays level";
        EXPECT_NEAR(std::abs(other.x - on.x), 20, 1e-3);
    }
}

TEST_F(CdsurfTest, TheCardelsOwnNodeIsNeverItsSurface) {
    INode* n = CardelsAt({{0, 0, 0}});
    auto* own = static_cast<Modifier*>(Make("Cardels Surf"));
    n->AddWSModifier(own);
    EXPECT_FALSE(Set(own, "surface", n)) << "the node depends on its modifier";
    EXPECT_EQ(own->GetReference(1), nullptr);
    ExpectHeights(n, {0});

    // Handed its own node as the node being modified all the same, the
    // modifier leaves the object as it is and analyses nothing.
    INode* other = CardelsAt({{0, 0, 0}});
    MoveTo(n, {0, 0, 10});
    auto* m = static_cast<Modifier*>(Make("Cardels Surf"));
    ASSERT_TRUE(Set(m, "surface", n));
    Object* copy = ObjectOf(other)->ConvertToType(0, triObjectClassID);
    const Mesh before = static_cast<TriObject*>(copy)->mesh;
    ObjectState os(copy);
    ModContext mc;
    m->ModifyObject(0, mc, &os, n);
    EXPECT_EQ(static_cast<TriObject*>(copy)->mesh.verts, before.verts);
    EXPECT_EQ(Builds(), 0);
    copy->DeleteThis();
    m->DeleteThis();
}

TEST_F(CdsurfTest, OnlyCardelsObjectsAreSeated) {
    INode* ground = Ground(10);
    INode* plane = Ground(0, 50);
    const Mesh before = Evaluated(plane);
    Surf(plane, ground);
    EXPECT_EQ(Evaluated(plane).verts, before.verts);
    EXPECT_EQ(Builds(), 0);
}

TEST_F(CdsurfTest, ModifiersOnOneSurfaceShareItsAnalysisUntilTheLastLetsGo) {
    INode* ground = Ground(10);
    INode* a = CardelsAt({{0, 0, 0}});
    INode* b = CardelsAt({{20, 20, 0}});
    Surf(a, ground);
    Surf(b, ground);
    ExpectHeights(a, {10});
    ExpectHeights(b, {10});
    EXPECT_EQ(Builds(), 1) << "one analysis for both";

    a->DeleteWSModifier(0);
    ExpectHeights(a, {0});
    // The other modifier keeps the analysis as it was: a snapshot that only
    // following or "Update" renews.
    MoveTo(ground, {0, 0, 20});
    ExpectHeights(b, {10});
    EXPECT_EQ(Builds(), 1);

    // The last release destroyed it: a new modifier analyses the surface anew.
    b->DeleteWSModifier(0);
    Surf(b, ground);
    ExpectHeights(b, {20});
    EXPECT_EQ(Builds(), 2);
}

TEST_F(CdsurfTest, ReplacingTheSurfaceBeforeAnyEvaluationCostsTheOthersNothing) {
    INode* ground = Ground(10);
    INode* high = Ground(50);
    INode* a = CardelsAt({{0, 0, 0}});
    INode* b = CardelsAt({{0, 0, 0}});
    Surf(a, ground);
    ExpectHeights(a, {10});
    Modifier* m = Surf(b, ground);
    ASSERT_TRUE(Set(m, "surface", high));  // b never took the ground's analysis
    ExpectHeights(b, {50});
    MoveTo(ground, {0, 0, 30});
    ExpectHeights(a, {10}, 0, "the ground's analysis is still a's");
    EXPECT_EQ(Builds(), 2);
    EXPECT_EQ(Asserts(), 0);
}

TEST_F(CdsurfTest, DeletingTheSurfaceDropsItAndTheCardelsReturn) {
    INode* ground = Ground(10);
    INode* n = CardelsAt({{0, 0, 0}});
    Modifier* m = Surf(n, ground);
    ExpectHeights(n, {10});
    Listener listener(m);
    GetCOREInterface()->DeleteNode(ground);
    EXPECT_EQ(m->GetReference(1), nullptr);
    EXPECT_GT(listener.changes, 0);
    ExpectHeights(n, {0});

    // A new surface, which may take the deleted one's place in memory, is
    // analysed afresh.
    ASSERT_TRUE(Set(m, "surface", Ground(30)));
    ExpectHeights(n, {30});
    EXPECT_EQ(Builds(), 2);
}

TEST_F(CdsurfTest, FollowsAnAnimatedSurfaceOnlyWhileRendering) {
    INode* ground = Ground(0);
    ASSERT_EQ(Rise("Plane01"), "");
    INode* n = CardelsAt({{0, 0, 0}});
    Modifier* m = Surf(n, ground);
    ASSERT_TRUE(Set(m, "surfanim", 1) && Set(m, "surfanir", 1));

    ExpectHeights(n, {0}, Frame(5), "the viewport before rendering: the surface at time 0");
    EXPECT_EQ(Builds(), 1);

    host::SceneRenderBegin(Frame(0));
    for (int f = 0; f <= 10; ++f) ExpectHeights(n, {2.0f * float(f)}, Frame(f), "rendered frame");
    EXPECT_EQ(Builds(), 12) << "one analysis per rendered frame";
    Set(ObjectOf(n), "pvoffset", 50.0f);  // evaluated again at the same time
    ExpectHeights(n, {20}, Frame(10));
    EXPECT_EQ(Builds(), 12) << "a frame already analysed is not analysed again";
    host::SceneRenderEnd(Frame(10));

    ExpectHeights(n, {20}, Frame(3), "the viewport keeps the last analysis");
    EXPECT_EQ(Builds(), 12);

    // Following always: the viewport follows too.
    ASSERT_TRUE(Set(m, "surfanir", 0));
    ExpectHeights(n, {6}, Frame(3));
    ExpectHeights(n, {14}, Frame(7));
}

TEST_F(CdsurfTest, LocalValidityFollowsTheSurfacesTransform) {
    INode* ground = Ground(0);
    INode* n = CardelsAt({{0, 0, 0}});
    Modifier* m = Surf(n, ground);
    EXPECT_EQ(m->LocalValidity(Frame(5)), FOREVER);
    ASSERT_EQ(Rise("Plane01"), "");
    const Interval keyed = m->LocalValidity(Frame(5));
    EXPECT_TRUE(keyed.InInterval(Frame(5)));
    EXPECT_FALSE(keyed.InInterval(Frame(6)));
    m->SetAFlag(A_MOD_BEING_EDITED);
    EXPECT_EQ(m->LocalValidity(Frame(5)), NEVER);
    m->ClearAFlag(A_MOD_BEING_EDITED);
}

TEST_F(CdsurfTest, UpdateAnalysesTheSurfaceAgainAndTellsItsDependents) {
    INode* ground = Ground(10);
    INode* n = CardelsAt({{0, 0, 0}});
    INode* other = CardelsAt({{0, 0, 0}});
    Surf(n, ground);
    Surf(other, ground);
    ExpectHeights(n, {10});
    ExpectHeights(other, {10});
    MoveTo(ground, {0, 0, 25});
    ExpectHeights(n, {10}, 0, "not following: the surface's change waits for Update");

    Listener listener(ground);
    ASSERT_EQ(Run(R"(
        host.edit(host.getNode("Cardels01"), host.getNode("Cardels01").modifiers[1])
        host.press(1001)
        host.edit(nil)
    )"), "");
    EXPECT_EQ(Builds(), 2);
    EXPECT_GT(listener.changes, 0);
    ExpectHeights(n, {25});
    ExpectHeights(other, {25}, 0, "the shared analysis serves both");
}

// "Update" tells every modifier on the surface that their shared analysis
// was just rebuilt, so that one following the surface does not take the
// change that comes with it for an edit and analyse the surface once more.
TEST_F(CdsurfTest, UpdateLeavesNothingToAnalyseForTheOthersOnTheSurface) {
    INode* ground = Ground(10);
    INode* n = CardelsAt({{0, 0, 0}});
    INode* other = CardelsAt({{0, 0, 0}});
    Modifier* following = Surf(other, ground);
    Surf(n, ground);
    ASSERT_TRUE(Set(following, "surfanim", 1));
    ExpectHeights(n, {10});
    ExpectHeights(other, {10});
    const int builds = Builds();
    ASSERT_EQ(Run(R"(
        host.edit(host.getNode("Cardels01"), host.getNode("Cardels01").modifiers[1])
        host.press(1001)
        host.edit(nil)
    )"), "");
    ExpectHeights(n, {10});
    ExpectHeights(other, {10});
    EXPECT_EQ(Builds(), builds + 1);

    // An edit of the surface is still one, for the modifier that follows it.
    MoveTo(ground, {0, 0, 25});
    ExpectHeights(other, {25});
    EXPECT_EQ(Builds(), builds + 2);
}

// Every analysis the modifier builds, on picking, while following and on
// "Update", runs under the wait cursor without a progress display.
TEST_F(CdsurfTest, AnalysesShowTheWaitCursorButNoProgress) {
    host::SetProgressLineDelay(0);
    INode* ground = Ground(0, 1000);
    Object* plane = ground->GetObjectRef();
    ASSERT_TRUE(Set(plane, "widthsegs", 100) && Set(plane, "lengthsegs", 100));
    INode* n = CardelsAt({{0, 0, 0}});
    Modifier* m = Surf(n, ground);
    ::testing::internal::CaptureStderr();
    ExpectHeights(n, {0});
    ASSERT_TRUE(Set(m, "surfanim", 1));
    MoveTo(ground, {0, 0, 5});
    ExpectHeights(n, {5}, Frame(1), "following");
    ASSERT_EQ(Run(R"(
        host.edit(host.getNode("Cardels01"), host.getNode("Cardels01").modifiers[1])
        host.press(1001)
        host.edit(nil)
    )"), "");
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Builds(), 3);
    EXPECT_TRUE(host::Status().progressTitles.empty());
    EXPECT_EQ(terminal.find('%'), std::string::npos) << terminal;
}

TEST_F(CdsurfTest, UpdateRightAfterPickingIsNoInternalError) {
    INode* ground = Ground(10);
    CardelsAt({{0, 0, 0}});
    ASSERT_EQ(Run(R"(
        local n = host.getNode("Cardels01")
        n:addModifier(host.new("Cardels Surf"))
        host.edit(n, n.modifiers[1])
        host.setControl(1008, host.getNode("Plane01"))
        host.press(1001)
        host.edit(nil)
    )"), "");
    EXPECT_EQ(Asserts(), 0);
    ExpectHeights(host::FindNode("Cardels01"), {10});
    (void)ground;
}

TEST_F(CdsurfTest, AClonePicksTheSameSurfaceAndSharesItsAnalysis) {
    INode* ground = Ground(10);
    INode* a = CardelsAt({{0, 0, 0}});
    INode* b = CardelsAt({{0, 0, 0}});
    Modifier* m = Surf(a, ground);
    ASSERT_TRUE(Set(m, "surfanir", 1));
    ExpectHeights(a, {10});
    const int builds = Builds();
    auto* clone = static_cast<Modifier*>(CloneRefHierarchy(m));
    EXPECT_EQ(clone->GetReference(1), ground);
    EXPECT_EQ(clone->GetParamBlock(0)->GetInt(2), 1);
    EXPECT_NE(clone->GetParamBlock(0), m->GetParamBlock(0));
    b->AddWSModifier(clone);
    ExpectHeights(b, {10});
    EXPECT_EQ(Builds(), builds) << "the clone joins the analysis the original holds";
}

TEST_F(CdsurfTest, SurfacesWithoutAMeshMoveNothing) {
    INode* n = CardelsAt({{0, 0, 0}});
    // An object that cannot become a mesh is an internal error.
    INode* lump = GetCOREInterface()->CreateObjectNode(new Lump);
    Modifier* m = Surf(n, lump);
    ::testing::internal::CaptureStderr();
    ExpectHeights(n, {0});
    EXPECT_EQ(Asserts(), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("ModuleSurfaces.cpp:"), std::string::npos)
        << "reported with its source file and line";

    // A mesh file that cannot be read gives an empty mesh: nothing to seat on.
    INode* file = MakeNode("Mesh File");
    ::testing::internal::CaptureStderr();
    Set(file->GetObjectRef(), "filename", "/nonexistent/terrain.obj");
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(Set(m, "surface", file));
    ExpectHeights(n, {0});
    EXPECT_EQ(Asserts(), 1);
}

TEST_F(CdsurfTest, AScenesSurfaceIsPickedAgainWhenItLoads) {
    INode* ground = Ground(10);
    INode* n = CardelsAt({{0, 0, 0}});
    Modifier* m = Surf(n, ground);
    ASSERT_TRUE(Set(m, "surfanim", 1));
    const std::string path = (std::filesystem::temp_directory_path() / "cdsurf_scene.max").string();
    std::string error;
    ASSERT_TRUE(host::SaveScene(path, error)) << error;
    host::ResetScene();
    ASSERT_TRUE(host::LoadScene(path, error)) << error;
    std::filesystem::remove(path);

    INode* loaded = host::FindNode("Cardels01");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->NumWSModifiers(), 1);
    Modifier* lm = loaded->GetWSModifier(0);
    EXPECT_EQ(lm->ClassID(), Class_ID(0x15D12A23, 0x5A197CA3));
    EXPECT_EQ(lm->GetReference(1), host::FindNode("Plane01"));
    EXPECT_EQ(lm->GetParamBlock(0)->GetInt(1), 1);
    ExpectHeights(loaded, {10});
}

}  // namespace
