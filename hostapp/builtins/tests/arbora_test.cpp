// The host's Arbora object: its identity and blocks as the suite reads
// them, its trees, their camera limit and facing, its mesh and its script
// access.
#include "hostapp/builtins/arbora/ArboraParams.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/scene/Scene.h"
#include "hostapp/tests/HostFixture.h"
#include "shared/ClassifyCardelFace.h"
#include "shared/host/ArboraObject.h"
#include "shared/host/Mtl.h"
#include "shared/host/Object.h"
#include "shared/host/TriObject.h"
#include <cmath>

namespace {
using namespace host::arbora;

// Sets up Arbora nodes and a camera for the tests below, which write parameters through the blocks
// and read the result back through IArboraObject, the converted mesh or a script. The helpers look
// objects up anew on each call and keep nothing themselves.
class ArboraTest : public HostTest {
protected:
    static INode* Forest(int count) {
        INode* n = MakeNode("Arbora");
        Block(n, kArboraMainBlock)->SetValue(kCount, 0, count);
        return n;
    }
    static IParamBlock2* Block(INode* n, BlockID b) { return n->GetObjectRef()->FindBaseObject()->GetParamBlockByID(b); }
    static IArboraObject* Trees(INode* n) { return GetArboraObject(n->GetObjectRef()); }
    // A camera at (0, -300, 50) looking along +Y.
    static INode* Camera() {
        INode* cam = MakeNode("Free Camera");
        // The rotation comes first and the translation second, as points multiply from the left.
        // Swapped, the turn would also swing the camera's offset around the origin.
        Matrix3 tm = RotateXMatrix(1.5707964f) * TransMatrix({0, -300, 50});
        cam->SetNodeTM(0, tm);
        return cam;
    }
};

// Pins the class name, the class ID and the parameter numbers and types by block, so renumbering
// one of the listed parameters in the object fails here.
TEST_F(ArboraTest, IdentityAndTheNumberedParameters) {
    ClassDesc* cd = host::FindClassByName("Arbora");
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->SuperClassID(), GEOMOBJECT_CLASS_ID);
    EXPECT_EQ(cd->ClassID(), Class_ID(0x3A3157D8, 0x4B3DDD35));
    INode* n = Forest(3);
    Object* obj = n->GetObjectRef();
    EXPECT_EQ(obj->ClassID(), ARBORA_CLASS_ID);
    // The number 01 expects a scene without an earlier Arbora node.
    EXPECT_STREQ(n->GetName(), "Arbora01");
    ASSERT_NE(GetArboraObject(obj), nullptr);
    // What the suite reads and writes, by block, number and type.
    const struct {
        BlockID block;
        ParamID id;
        int type;
    } params[] = {
        {kArboraMainBlock, 0, TYPE_FLOAT},      {kArboraMainBlock, 1, TYPE_FLOAT},
        {kArboraMainBlock, 2, TYPE_INT},        {kArboraMainBlock, 6, TYPE_INT},
        {kArboraMainBlock, 8, TYPE_INT},        {kArboraMainBlock, 9, TYPE_FLOAT},
        {kArboraCameraBlock, 0, TYPE_INODE},    {kArboraCameraBlock, 1, TYPE_INT},
        {kArboraCameraBlock, 2, TYPE_INT},      {kArboraCameraBlock, 3, TYPE_FLOAT},
        {kArboraCameraBlock, 5, TYPE_FLOAT},    {kArboraTransformBlock, 2, TYPE_INT},
        {kArboraTransformBlock, 3, TYPE_INT},   {kArboraTransformBlock, 4, TYPE_INT},
        {kArboraTransformBlock, 5, TYPE_INT},   {kArboraTransformBlock, 6, TYPE_INT},
        {kArboraTransformBlock, 7, TYPE_INT},   {kArboraTransformBlock, 8, TYPE_INT},
        {kArboraMaterialBlock, 0, TYPE_INT},    {kArboraMaterialBlock, 1, TYPE_INT},
        {kArboraMaterialBlock, 2, TYPE_INT},    {kArboraMaterialBlock, 3, TYPE_INT},
        {kArboraMaterialBlock, 5, TYPE_INT},    {kArboraMaterialBlock, 6, TYPE_FLOAT},
        {kArboraMaterialBlock, 15, TYPE_INT},   {kArboraMaterialBlock, 16, TYPE_FLOAT},
        {kArboraMaterialBlock, 17, TYPE_RGBA},  {kArboraMaterialBlock, 18, TYPE_RGBA},
        {kArboraMaterialBlock, 19, TYPE_FLOAT}, {kArboraMaterialBlock, 20, TYPE_FLOAT},
        {kArboraMaterialBlock, 21, TYPE_INT},   {kArboraShadowBlock, 0, TYPE_INT},
        {kArboraShadowBlock, 3, TYPE_INT},      {kArboraShadowBlock, 4, TYPE_INT},
        {kArboraShadowBlock, 5, TYPE_INT},
    };
    for (const auto& p : params) {
        SCOPED_TRACE(testing::Message() << "block " << p.block << " parameter " << p.id);
        IParamBlock2* pb = Block(n, p.block);
        // The fatal checks come first so that a missing block or parameter ends the test before
        // GetParamDef is reached.
        ASSERT_NE(pb, nullptr);
        ASSERT_GE(pb->IDtoIndex(p.id), 0);
        const int type = pb->GetParamDef(p.id).type;
        // Switches are the host's integer booleans; world units are floats.
        const bool fits = type == p.type || (p.type == TYPE_INT && type == TYPE_BOOL) ||
                          (p.type == TYPE_FLOAT && is_float_type(type));
        // Colour and node rows have no such leeway and must match exactly.
        EXPECT_TRUE(fits) << "type " << type;
    }
}

TEST_F(ArboraTest, TreesInWorldSpaceWithTheirSeeds) {
    INode* n = Forest(20);
    // Taken before the node is moved, these positions serve as object space; that holds because
    // the new node still stands unturned at the origin.
    const std::vector<ArboraTree> at0 = Trees(n)->Trees(0);
    ASSERT_EQ(at0.size(), 20u);
    // The turn mixes x and y and the offset changes z, so a list that skipped part of the node's
    // transform would fail.
    Matrix3 tm = RotateZMatrix(0.5f) * TransMatrix({1000, 0, 10});
    n->SetNodeTM(0, tm);
    const std::vector<ArboraTree> moved = Trees(n)->Trees(0);
    ASSERT_EQ(moved.size(), 20u);
    for (size_t i = 0; i < 20; ++i) {
        const Point3 p = at0[i].pos * tm;
        EXPECT_NEAR(moved[i].pos.x, p.x, 1e-3f);
        EXPECT_NEAR(moved[i].pos.y, p.y, 1e-3f);
        EXPECT_NEAR(moved[i].pos.z, p.z, 1e-3f);
        EXPECT_EQ(moved[i].seed, at0[i].seed);
        EXPECT_GT(moved[i].width, 0);
    }
    // The default names end with "Other"; the autosize material is kept.
    IArboraObject* a = Trees(n);
    ASSERT_EQ(a->NumNames(), 3);
    EXPECT_STREQ(a->GetName(2), "Other");
    // Names are counted from 0, so 3 is one past the last and gives null.
    EXPECT_EQ(a->GetName(3), nullptr);
    EXPECT_EQ(a->AutosizeMaterial(), nullptr);
    auto* m = static_cast<Mtl*>(Make("Standard"));
    Block(n, kArboraMainBlock)->SetValue(kAutoMat, 0, m);
    EXPECT_EQ(a->AutosizeMaterial(), m);
}

// Compares tree counts while the limit is tightened. The scatter is fixed by its seed, so a
// smaller count can only come from the camera settings.
TEST_F(ArboraTest, TheCameraLimitKeepsWhatTheCameraSees) {
    INode* n = Forest(200);
    INode* cam = Camera();
    IParamBlock2* pb = Block(n, kArboraCameraBlock);
    pb->SetValue(kArboraCamera, 0, cam);
    const size_t all = Trees(n)->Trees(0).size();
    pb->SetValue(kArboraCamLimit, 0, 1);
    const std::vector<ArboraTree> seen = Trees(n)->Trees(0);
    EXPECT_LT(seen.size(), all);
    EXPECT_GT(seen.size(), 0u);
    for (const ArboraTree& t : seen) EXPECT_GT(t.pos.y, -300.0f) << "nothing behind the camera";
    // Narrower by the expansion, shorter by the far distance.
    pb->SetValue(kArboraCamWidth, 0, 0.0f);
    const size_t narrower = Trees(n)->Trees(0).size();
    EXPECT_LE(narrower, seen.size());
    // The camera looks level along +Y from y = -300, so a far distance of 200 ends the view at y =
    // -100.
    pb->SetValue(kArboraCamFar, 0, 200.0f);
    EXPECT_LT(Trees(n)->Trees(0).size(), narrower);
    // Moving the camera is seen at the next request, without a message.
    pb->SetValue(kArboraCamFar, 0, 100000.0f);
    // The opposite turn puts all the trees behind the camera, so an old transform still in use
    // would leave some in the list. The far distance was raised again first, so that the empty
    // list comes from the turned view and not from the short range.
    Matrix3 away = RotateXMatrix(-1.5707964f) * TransMatrix({0, -300, 50});  // looking along -Y
    cam->SetNodeTM(0, away);
    EXPECT_EQ(Trees(n)->Trees(0).size(), 0u);
    // Writing the switch off and telling the object brings every tree back.
    pb->SetValue(kArboraCamLimit, 0, 0);
    n->GetObjectRef()->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    // The full count returns, so the limit filters the trees and does not change their scatter.
    EXPECT_EQ(Trees(n)->Trees(0).size(), all);
}

TEST_F(ArboraTest, FacingTurnsEveryTreeToTheCamera) {
    INode* n = Forest(10);
    IParamBlock2* main = Block(n, kArboraMainBlock);
    main->SetValue(kArboraPlanes, 0, 0);
    INode* cam = Camera();
    Block(n, kArboraCameraBlock)->SetValue(kArboraCamera, 0, cam);
    for (int mode : {0, 1}) {
        // By the facing switch (mode 0), or by the billboard plane mode.
        Block(n, kArboraCameraBlock)->SetValue(kArboraCamLook, 0, mode == 0);
        main->SetValue(kArboraPlanes, 0, mode == 0 ? 0 : 2);
        // The conversion makes a new object that the test owns. m refers into it, so it may be
        // used only until DeleteThis at the end of the pass.
        Object* tri = n->GetObjectRef()->ConvertToType(0, triObjectClassID);
        const Mesh& m = static_cast<TriObject*>(tri)->mesh;
        // Twelve vertices a tree: 4 for the plane, 4 for the shadow card and 4 for the shadow
        // quad. The index steps below rest on this, hence the fatal check.
        ASSERT_EQ(m.getNumVerts(), 10 * 12);
        for (int i = 0; i < 10; ++i) {
            // The first plane's normal points at the camera, level.
            const Point3 a = m.verts[size_t(12 * i)], b = m.verts[size_t(12 * i + 2)];
            // Vertices 0 and 2 of a tree are the plane's bottom corners, so their middle is the
            // foot.
            const Point3 foot = (a + b) * 0.5f;
            const Point3 across = b - a;
            const Point3 toCam = Point3(0, -300, 50) - foot;
            // A zero dot product means the plane's width lies square to the level direction to the
            // camera. The z parts are left out because the card stays upright whatever the
            // camera's height.
            EXPECT_NEAR(across.x * toCam.x + across.y * toCam.y, 0, 1e-2f) << i;
        }
        tri->DeleteThis();
    }
}

TEST_F(ArboraTest, MeshFactsAndTintAsTheMaterialReadsThem) {
    INode* n = Forest(4);
    IArboraObject* a = Trees(n);
    // Equal limits of 100 and two equal colours take the chance out of the tint: each tree must
    // give exactly this strength and colour.
    Block(n, kArboraMaterialBlock)->SetValue(kArboraTintMin, 0, 100.0f);
    Block(n, kArboraMaterialBlock)->SetValue(kArboraTintMax, 0, 100.0f);
    Block(n, kArboraMaterialBlock)->SetValue(kArboraTintColor1, 0, Color(1, 0.5f, 0.5f));
    Block(n, kArboraMaterialBlock)->SetValue(kArboraTintColor2, 0, Color(1, 0.5f, 0.5f));
    const struct {
        // A tree has two faces for each rectangle, two for the shadow card and two for the quad: 6
        // for one plane or a billboard, 8 for two planes.
        int planes, facesPerItem, rectangles;
    } cases[] = {{0, 6, 1}, {1, 8, 2}, {2, 6, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planes);
        Block(n, kArboraMainBlock)->SetValue(kArboraPlanes, 0, c.planes);
        const TimeValue t = GetCOREInterface()->GetTime();
        int faces = 0, verts = 0;
        // The getters below take no time, so the object is first asked for its counts at the
        // current time.
        n->GetObjectRef()->PolygonCount(t, faces, verts);
        EXPECT_EQ(faces, 4 * c.facesPerItem);
        EXPECT_EQ(a->FacesPerItem(), c.facesPerItem);
        EXPECT_EQ(a->NumItems(), 4);
        EXPECT_EQ(a->RectanglesPerItem(), c.rectangles);
        EXPECT_EQ(a->FacesPerRectangle(), 2);
        EXPECT_EQ(a->ItemTintFactor(3), 100);
        EXPECT_EQ(a->ItemTintColor(3), Color(1, 0.5f, 0.5f));
        // Four trees have the indices 0 to 3; index 4 gives 0 instead of failing.
        EXPECT_EQ(a->ItemTintFactor(4), 0) << "beyond the trees";
        // Faces classify as a cardel's: planes, then the vertical card, then the quad.
        const int f0 = c.facesPerItem;  // the second tree
        // With two planes the second tree covers faces 8 to 15: 8 begins its first plane, 12
        // begins the shadow card and 15 ends the quad.
        EXPECT_EQ(classifyCardelFace(n, f0).kind, CardelFaceKind::Plane);
        EXPECT_EQ(classifyCardelFace(n, f0 + 2 * c.rectangles).kind, CardelFaceKind::VerticalShadow);
        EXPECT_EQ(classifyCardelFace(n, f0 + c.facesPerItem - 1).kind, CardelFaceKind::HorizontalShadow);
        EXPECT_EQ(classifyCardelFace(n, f0).item, 1);
    }
    Block(n, kArboraShadowBlock)->SetValue(kArboraVShadow, 0, 0);
    Block(n, kArboraShadowBlock)->SetValue(kShadingOff, 0, 1);
    Trees(n)->Trees(0);
    EXPECT_FALSE(a->VerticalShadow());
    EXPECT_TRUE(a->HorizontalShadow());
    EXPECT_TRUE(a->ShadowsOff());
}

TEST_F(ArboraTest, FromScripts) {
    // The long brackets keep backslashes in a temporary path from being read as escapes. Scripts
    // count names from 1, so names[3] is what GetName(2) gives in C++.
    const std::string out = "local OUT = [[" + ::testing::TempDir() + "]]\n";
    // The last argument of find switches patterns off, so the dots in the expected message are
    // matched literally. After the reset the node is looked up by name, since the earlier one
    // belonged to the cleared scene.
    EXPECT_EQ(Run(out + R"(
        local n = host.create("Arbora")
        local a = n.object
        assert(a.className == "Arbora")
        a.count = 6
        assert(a.names[3] == "Other", a.names[3])
        a.names = {"Pine", "Other"}
        n.position = {10, 0, 0}
        local trees = host.arboraTrees(n)
        assert(#trees == 6)
        for _, t in ipairs(trees) do
          assert(t.pos[1] >= 10 - 200 and t.pos[1] <= 10 + 200, t.pos[1])
          assert(t.width > 0 and t.height > 0 and t.mat == 0 and t.mirror == false)
          assert(math.type(t.seed) == "integer")
        end
        local ok, err = pcall(host.arboraTrees, host.create("Plane"))
        assert(not ok and err:find("host.arboraTrees: node Plane01 holds no Arbora object", 1, true), err)
        -- Saved and loaded with its names.
        host.save(OUT .. "/arbora.scene")
        host.reset()
        host.load(OUT .. "/arbora.scene")
        local back = host.getNode("Arbora01")
        assert(#host.arboraTrees(back) == 6)
        assert(back.object.names[1] == "Pine" and back.object.names[2] == "Other")
    )"), "");
}
}  // namespace
