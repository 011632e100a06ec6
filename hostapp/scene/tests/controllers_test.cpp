/*
 * Tests keyed scale and position on scene nodes, through the key interface, through scripts and
 * through the transforms that come out. The cases write keys, read them back or evaluate the node
 * between, at and beyond them; others take the keys through undo or a scene file. Scripts find
 * nodes by generated names such as TestBox01, so the order of the MakeNode calls matters.
 */
#include "hostapp/files/SceneFile.h"
#include "hostapp/tests/HostFixture.h"
#include "shared/host/Control.h"
#include "shared/host/Modifier.h"

namespace {
using ControllerTest = HostTest;

constexpr float kHalfTurn = 3.14159265f;

Control* ScaleControl(INode* n) { return n->GetTMController()->GetScaleController(); }

IBezScaleKey Key(TimeValue t, Point3 s, DWORD flags = 0, Quat q = Quat()) {
    IBezScaleKey k;
    k.time = t;
    k.flags = flags;
    k.val = ScaleValue(s, q);
    return k;
}

TEST_F(ControllerTest, NewNodesScaleThroughABezierScaleControllerWithKeyAccess) {
    INode* n = MakeNode("Test Box");
    Control* scale = ScaleControl(n);
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->ClassID(), Class_ID(0x2010, 0));
    EXPECT_EQ(scale->SuperClassID(), CTRL_SCALE_CLASS_ID);
    EXPECT_NE(n->GetTMController()->GetPositionController(), nullptr);
    EXPECT_NE(n->GetTMController()->GetRotationController(), nullptr);
    IKeyControl* keys = GetKeyControlInterface(scale);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->GetNumKeys(), 0);
    EXPECT_EQ(keys->GetKeySize(), int(sizeof(IBezScaleKey)));

    // Appended out of order, then sorted; every field comes back.
    IBezScaleKey late = Key(Frame(20), {3, 3, 3}, 0x40), early = Key(0, {1, 1, 1});
    late.intan = {1, 2, 3};
    late.outtan = {4, 5, 6};
    EXPECT_EQ(keys->AppendKey(&late), 0);
    // AppendKey answers with the index the key was put at, whatever its time, so the early key
    // sits at 1 until SortKeys moves it to 0.
    EXPECT_EQ(keys->AppendKey(&early), 1);
    keys->SortKeys();
    ASSERT_EQ(keys->GetNumKeys(), 2);
    IBezScaleKey k;
    keys->GetKey(0, &k);
    EXPECT_EQ(k.time, 0);
    EXPECT_EQ(k.val.s, Point3(1, 1, 1));
    EXPECT_EQ(k.intan, Point3(0, 0, 0));  // a new key's tangents are flat
    keys->GetKey(1, &k);
    EXPECT_EQ(k.time, Frame(20));
    EXPECT_EQ(k.flags, 0x40u);
    EXPECT_EQ(k.val.s, Point3(3, 3, 3));
    EXPECT_TRUE(k.val.q.IsIdentity());
    EXPECT_EQ(k.intan, Point3(1, 2, 3));
    EXPECT_EQ(k.outtan, Point3(4, 5, 6));

    // The keys drive the node's transform, linearly between them.
    Interval valid = FOREVER;
    // Frame 10 is midway between scale 1 at frame 0 and scale 3 at frame 20, which gives 2. The
    // tangents set on the late key do not bend this.
    EXPECT_NEAR(n->GetNodeTM(Frame(10), &valid).GetRow(0).x, 2.0f, 1e-5f);
    EXPECT_EQ(valid, Interval(Frame(10), Frame(10)));
    // Past the last key its value holds, here 3.
    EXPECT_NEAR(n->GetNodeTM(Frame(30)).GetRow(2).z, 3.0f, 1e-5f);

    // Cutting the count to 1 drops the later key, so frame 10 goes from 2 back to the first key's
    // 1.
    keys->SetNumKeys(1);
    EXPECT_EQ(keys->GetNumKeys(), 1);
    EXPECT_NEAR(n->GetNodeTM(Frame(10)).GetRow(0).x, 1.0f, 1e-5f);
}

TEST_F(ControllerTest, ScaleAxesFollowTheValuesOrientation) {
    INode* n = MakeNode("Test Box");
    // Scaling X by 2 along axes turned a quarter about Z stretches world Y.
    ScaleValue sv({2, 1, 1}, QFromAngAxis(kHalfTurn / 2, {0, 0, 1}));
    // The direction of the quarter turn does not matter here, as the scaled axis falls on the
    // world Y line either way.
    ScaleControl(n)->SetValue(0, &sv);
    Matrix3 tm = n->GetNodeTM(0);
    Point3 y = Point3(0, 1, 0) * tm, x = Point3(1, 0, 0) * tm;
    EXPECT_NEAR(y.y, 2.0f, 1e-5f);
    EXPECT_NEAR(x.x, 1.0f, 1e-5f);
    EXPECT_NEAR(x.y, 0.0f, 1e-5f);
    ScaleValue back;
    Interval iv;
    ScaleControl(n)->GetValue(0, &back, iv);
    // Compared exactly: the orientation must come back as it was given, not worked out again from
    // the matrix.
    EXPECT_EQ(back.q, sv.q);
}

TEST_F(ControllerTest, ScriptScaleKeysGoThroughTheControllerAndUndo) {
    INode* n = MakeNode("Test Box");
    // The one scripted key at frame 10 also brings a key at 0 with the old scale of 1, so frame 5
    // reads 1.5, halfway from 1 to 2.
    EXPECT_EQ(Run(R"(
        local n = host.getNode("TestBox01")
        n:setScaleKey(10, {2, 2, 2})
        host.time = 5
        assert(math.abs(n.scale[1] - 1.5) < 1e-5, n.scale[1])
    )"), "");
    IKeyControl* keys = GetKeyControlInterface(ScaleControl(n));
    ASSERT_EQ(keys->GetNumKeys(), 2);  // the old value is keyed at 0
    IBezScaleKey k;
    keys->GetKey(1, &k);
    EXPECT_EQ(k.time, Frame(10));
    EXPECT_EQ(k.val.s, Point3(2, 2, 2));

    // A new value at a key's time keeps the key's tangents and flags.
    IBezScaleKey marked = k;
    // These marks are set on the key directly, so the script call that follows can only keep or
    // lose them, not supply them.
    marked.flags = 0x7;
    marked.intan = {9, 9, 9};
    keys->SetKey(1, &marked);
    EXPECT_EQ(Run("host.getNode('TestBox01'):setScaleKey(10, {4, 4, 4})"), "");
    keys->GetKey(1, &k);
    EXPECT_EQ(k.val.s, Point3(4, 4, 4));
    EXPECT_EQ(k.flags, 0x7u);
    EXPECT_EQ(k.intan, Point3(9, 9, 9));

    // Undo takes back the last script's value alone: 4 becomes 2 again and the key at frame 10
    // stays.
    EXPECT_EQ(Run("assert(host.undo())"), "");
    keys->GetKey(1, &k);
    EXPECT_EQ(k.val.s, Point3(2, 2, 2));
}

TEST_F(ControllerTest, ScaleKeysSaveAndLoadWithTheScene) {
    INode* n = MakeNode("Test Box");
    IKeyControl* keys = GetKeyControlInterface(ScaleControl(n));
    // The negative time, the flags and the turned axes set key a apart from a default key, so a
    // field lost in the file would show.
    IBezScaleKey a = Key(Frame(-5), {1, 2, 3}, 0x11, QFromAngAxis(0.5f, {1, 0, 0})), b = Key(Frame(40), {4, 5, 6});
    b.outtan = {0.5f, 0.25f, 0.125f};
    keys->AppendKey(&a);
    keys->AppendKey(&b);
    const std::string path = ::testing::TempDir() + "scale_keys.scene";
    std::string error;
    ASSERT_TRUE(host::SaveScene(path, error)) << error;
    // The reset comes before the load so that the node found below is the one from the file. The
    // earlier n and keys belong to the old scene, which is why keys is fetched again.
    host::ResetScene();
    ASSERT_TRUE(host::LoadScene(path, error)) << error;
    INode* loaded = host::FindNode("TestBox01");
    ASSERT_NE(loaded, nullptr);
    keys = GetKeyControlInterface(ScaleControl(loaded));
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->GetNumKeys(), 2);
    IBezScaleKey k;
    keys->GetKey(0, &k);
    EXPECT_EQ(k.time, Frame(-5));
    EXPECT_EQ(k.flags, 0x11u);
    EXPECT_EQ(k.val.s, Point3(1, 2, 3));
    EXPECT_EQ(k.val.q, a.val.q);
    keys->GetKey(1, &k);
    EXPECT_EQ(k.time, Frame(40));
    EXPECT_EQ(k.outtan, b.outtan);
}

TEST_F(ControllerTest, KeyedPositionsNarrowTheTransformsValidity) {
    INode* still = MakeNode("Test Box");
    INode* moving = MakeNode("Test Box");
    INode* bound = MakeNode("Test Box");  // with a world-space modifier: its world state carries the transform
    bound->AddWSModifier(static_cast<Modifier*>(Make("Test Shift")));
    // TestBox02 and TestBox03 are moving and bound, by the order they were made in. Each gets a
    // key at frame 10 and, with it, one at 0 for the old position, so x equals the frame number
    // between them.
    EXPECT_EQ(Run(R"(
        host.getNode("TestBox02"):setPositionKey(10, {10, 0, 0})
        host.getNode("TestBox03"):setPositionKey(10, {10, 0, 0})
    )"), "");
    struct Case {
        int frame;
        Interval valid;
        float x;
    } cases[] = {
        {0, Interval(TIME_NegInfinity, 0), 0},  // the first key, and everything before it
        {5, Interval(Frame(5), Frame(5)), 5},   // between keys: this instant only
        {10, Interval(Frame(10), TIME_PosInfinity), 10},
        {25, Interval(Frame(10), TIME_PosInfinity), 10},
    };
    for (const Case& c : cases) {
        const TimeValue t = Frame(c.frame);
        for (INode* n : {moving, bound}) {
            // The calls narrow the interval they are handed, so each one starts from its own
            // FOREVER.
            Interval node = FOREVER, obj = FOREVER;
            EXPECT_NEAR(n->GetNodeTM(t, &node).GetTrans().x, c.x, 1e-4f) << c.frame;
            n->GetObjTMAfterWSM(t, &obj);
            EXPECT_EQ(node, c.valid) << n->GetName() << " at frame " << c.frame;
            EXPECT_EQ(obj, c.valid) << n->GetName() << " at frame " << c.frame;
        }
        EXPECT_EQ(bound->EvalWorldState(t).tmValid(), c.valid) << c.frame;
        // One interval goes through both calls, so a limit set by either would still show at the
        // end; without keys neither may set one.
        Interval v = FOREVER;
        still->GetNodeTM(t, &v);
        still->GetObjTMAfterWSM(t, &v);
        EXPECT_TRUE(v.IsInfinite());
    }
}
}  // namespace
