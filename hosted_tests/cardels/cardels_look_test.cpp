// The Look modifier in the host: its parameters, the pipeline (turning,
// culling, shadow settings, meshes it must not trust), the active view's
// camera, deleted nodes, cloning, validity and the Viz workaround.
#include "CardelsHostTest.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/scene/SceneRender.h"
#include "hostapp/ui/Panel.h"
#include "hostapp/views/Viewports.h"
#include "shared/host/Control.h"
#include "shared/host/DerivedObject.h"
#include "shared/host/Modifier.h"
#include "shared/host/TriObject.h"
#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr float kPi = 3.14159265f;

// The helpers build on one another: NewLook makes a modifier, LookedAt binds it to a node, Set
// changes parameters by name and Evaluated gives the outcome. With one plane and tesselate 0 a
// cardel has 6 faces and 12 vertices: 0 to 3 are the visible rectangle, 4 to 7 the vertical and 8
// to 11 the horizontal shadow part.
class CardelsLook : public CardelsTest {
protected:
    static Modifier* NewLook() {
        auto* m = dynamic_cast<Modifier*>(Make("Cardels Look"));
        EXPECT_NE(m, nullptr);
        return m;
    }

    // A Cardels node holding 20 x 30 cardels standing along X at the given
    // x positions, with the Look modifier bound to it.
    static INode* LookedAt(Modifier* look, std::initializer_list<float> xs, Point3 at = Point3()) {
        INode* n = NewNode();
        AddAt(ObjectOf(n), xs);
        // AddAt changes the store alone; `update` makes the object rebuild its mesh from it. Both
        // come before the modifier is bound, so the first evaluation sees the finished node.
        Call(ObjectOf(n), "update");
        Matrix3 tm = TransMatrix(at);
        n->SetNodeTM(0, tm);
        n->AddWSModifier(look);
        return n;
    }

    static INode* NodeAt(const char* cls, Point3 p, Matrix3 rot = Matrix3()) {
        INode* n = MakeNode(cls);
        // Rotation goes first and the translation second, so the node turns about its own origin
        // and still ends up exactly at p; the other order would swing p around the world origin.
        Matrix3 tm = rot * TransMatrix(p);
        n->SetNodeTM(0, tm);
        return n;
    }
    // A camera looking level along +Y.
    static INode* LevelCamera(Point3 p) { return NodeAt("Free Camera", p, RotateXMatrix(kPi / 2)); }

    // A parameter of either block, by internal name.
    struct Slot {
        IParamBlock2* pb = nullptr;
        ParamID id = -1;
    };
    // Goes through the blocks in index order and takes the first match, which is enough because no
    // name occurs in both blocks of the Look modifier. A miss records a failure and returns an
    // empty slot instead of ending the test.
    static Slot Find(Animatable* a, const char* name) {
        for (int i = 0; i < a->NumParamBlocks(); ++i)
            if (IParamBlock2* pb = a->GetParamBlock(i))
                if (ParamDef* d = pb->GetDesc()->GetParamDefByName(name)) return {pb, d->ID};
        ADD_FAILURE() << "no parameter " << name;
        return {};
    }
    // The value is stored at time 0, with V taken from the caller's argument: flags go in as int,
    // distances as float, picked objects as INode*. An ASSERT failure returns from here, not from
    // the test.
    template <typename V>
    static void Set(Animatable* a, const char* name, V v) {
        Slot s = Find(a, name);
        ASSERT_TRUE(s.pb && s.pb->SetValue(s.id, 0, v)) << name;
    }
    static INode* NodeParam(Animatable* a, const char* name) {
        Slot s = Find(a, name);
        return s.pb ? s.pb->GetINode(s.id) : nullptr;
    }

    // The node's mesh after the whole pipeline.
    static Mesh Evaluated(INode* n, TimeValue t = 0) {
        // EvalWorldState runs the modifiers too, and the mesh comes back as a copy, so one kept
        // from earlier can be compared after the pipeline has run again. If the result is no
        // triangle object, a failure is recorded and an empty mesh returned.
        auto* tri = dynamic_cast<TriObject*>(n->EvalWorldState(t).obj);
        EXPECT_NE(tri, nullptr);
        return tri ? tri->mesh : Mesh();
    }
    static int HiddenFaces(const Mesh& m) {
        int n = 0;
        for (const Face& f : m.faces) n += f.Hidden() ? 1 : 0;
        return n;
    }
    // NaN and infinity both count as not finite; an empty mesh passes, so callers check the size
    // separately.
    static bool AllFinite(const Mesh& m) {
        for (const Point3& p : m.verts)
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
        return true;
    }
    static void ExpectNear(const Point3& a, const Point3& b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-3) << what;
        EXPECT_NEAR(a.y, b.y, 1e-3) << what;
        EXPECT_NEAR(a.z, b.z, 1e-3) << what;
    }
};

// ---------------------------------------------------------------- the class and its blocks

TEST_F(CardelsLook, TheClassAndItsParametersAreAsScenesAndScriptsKnowThem) {
    auto* cd = dynamic_cast<ClassDesc2*>(host::FindClassByName("Cardels Look"));
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->SuperClassID(), WSM_CLASS_ID);
    EXPECT_EQ(cd->ClassID(), Class_ID(0x5770AED2, 0x2C37C67A));
    EXPECT_STREQ(cd->InternalName(), "Cdcam");
    EXPECT_STREQ(cd->Category(), "Talvero Software");
    EXPECT_TRUE(cd->IsPublic());

    struct Row {
        BlockID block;
        ParamID id;
        const char* name;
        ParamType2 type;
        bool animatable;
        float def, lo, hi;  // lo > hi: no range
        std::vector<int> controls;
        const char* label;
    };
    // A row with lo 1 and hi 0 states that the parameter has no range; hsoffset, with 0 and 100,
    // has one.
    const Row rows[] = {
        {0, 0, "camera", TYPE_INODE, false, 0, 1, 0, {1008}, "Object"},
        {0, 1, "camlimit", TYPE_BOOL, false, 0, 1, 0, {1011}, "Camera Limit"},
        {0, 2, "camwidth", TYPE_INT, true, 0, 0, 1000, {1016, 1017}, "Camera Width"},
        {0, 3, "camfar", TYPE_FLOAT, true, 100000, 0, 2147483648.0f, {1014, 1015}, "Far Clipping Plane"},
        {0, 4, "camauto", TYPE_BOOL, false, 0, 1, 0, {1012}, "Autocamera"},
        {0, 5, "camonlyrend", TYPE_BOOL, false, 0, 1, 0, {1013}, "Auto camera only in rendering"},
        {0, 6, "cambho", TYPE_FLOAT, true, 0, 0, 2147483648.0f, {1024, 1025}, "Cam Back Offset"},
        {1, 0, "vshadow", TYPE_BOOL, false, 1, 1, 0, {1087}, "Vertical Shadow Plane"},
        {1, 1, "hshadow", TYPE_BOOL, false, 1, 1, 0, {1089}, "Horizontal Shadow Plane"},
        {1, 2, "hsoffset", TYPE_INT, false, 5, 0, 100, {1085, 1086}, "Horizontal Shadow Offset"},
        {1, 3, "hsscale", TYPE_INT, false, 80, 10, 300, {1018, 1019}, "Horizontal Shadow Scale"},
        {1, 4, "light", TYPE_INODE, false, 0, 1, 0, {1092}, "Light"},
        {1, 5, "hscardels", TYPE_BOOL, false, 1, 1, 0, {1083}, "Hide shadow cardels"},
    };
    // The second members are the reference numbers of the blocks: 0 and 3, with the two picked
    // nodes at 1 and 2 between them. That makes 4 references, and it is why sub-animation 1 maps
    // to reference 3.
    const std::pair<const char*, int> blocks[] = {{"genparams", 0}, {"shadowparams", 3}};
    for (BlockID b = 0; b < 2; ++b) {
        ParamBlockDesc2* pbd = cd->GetParamBlockDescByID(b);
        ASSERT_NE(pbd, nullptr);
        EXPECT_STREQ(pbd->int_name, blocks[b].first);
        EXPECT_EQ(pbd->ref_no, blocks[b].second);
        // 7 and 6 are the rows of each block in the table, so a parameter added to the class
        // without a row here fails.
        EXPECT_EQ(pbd->Count(), b == 0 ? 7 : 6);
    }
    char label[128];
    for (const Row& r : rows) {
        ParamDef* d = cd->GetParamBlockDescByID(r.block)->GetParamDefByID(r.id);
        ASSERT_NE(d, nullptr) << r.name;
        EXPECT_STREQ(d->int_name, r.name);
        EXPECT_EQ(d->type, r.type) << r.name;
        EXPECT_EQ((d->flags & P_ANIMATABLE) != 0, r.animatable) << r.name;
        if (r.type != TYPE_INODE) {
            EXPECT_EQ(d->def.f, r.def) << r.name;
        }
        EXPECT_EQ(d->has_range, r.lo <= r.hi) << r.name;
        if (d->has_range) {
            EXPECT_EQ(d->range_low.f, r.lo) << r.name;
            EXPECT_EQ(d->range_high.f, r.hi) << r.name;
        }
        EXPECT_EQ(d->ctrl_IDs, r.controls) << r.name;
        ASSERT_GT(LoadString(cd->HInstance(), UINT(d->local_name), label, sizeof label), 0) << r.name;
        EXPECT_STREQ(label, r.label);
    }
    // The two nodes sit in the modifier's own references 1 and 2; the light button takes lights only.
    EXPECT_EQ(cd->GetParamBlockDescByID(0)->GetParamDefByID(0)->refno, 1);
    EXPECT_EQ(cd->GetParamBlockDescByID(1)->GetParamDefByID(4)->refno, 2);
    EXPECT_EQ(cd->GetParamBlockDescByID(1)->GetParamDefByID(4)->sclassID, LIGHT_CLASS_ID);

    Modifier* look = NewLook();
    ASSERT_EQ(look->NumRefs(), 4);
    ASSERT_EQ(look->NumParamBlocks(), 2);
    EXPECT_EQ(look->GetParamBlock(1), look->GetReference(3)) << "index 1 is the shadow block";
    EXPECT_EQ(look->GetParamBlockByID(0), look->GetReference(0));
    ASSERT_EQ(look->NumSubs(), 2);
    EXPECT_EQ(look->SubAnimName(0), "Parameters");
    EXPECT_EQ(look->SubAnimName(1), "Shadow Parameters");
    EXPECT_EQ(look->SubAnim(1), look->GetReference(3));
    EXPECT_EQ(look->SubNumToRefNum(1), 3);
    EXPECT_EQ(look->InputType(), triObjectClassID);
    // Against ChannelsChanged below, this adds SUBSEL_TYPE_CHANNEL: the selection level is read
    // but left as it is.
    EXPECT_EQ(look->ChannelsUsed(), ChannelMask(TOPO_CHANNEL | GEOM_CHANNEL | TEXMAP_CHANNEL | SELECT_CHANNEL |
                                                SUBSEL_TYPE_CHANNEL | VERTCOLOR_CHANNEL));
    EXPECT_EQ(look->ChannelsChanged(),
              ChannelMask(TOPO_CHANNEL | GEOM_CHANNEL | TEXMAP_CHANNEL | SELECT_CHANNEL | VERTCOLOR_CHANNEL));
    EXPECT_STREQ(look->GetObjectName(), "Cardels Look");
}

// ---------------------------------------------------------------- the pipeline

// Cardel corners start at (x - 10, 0, 0) and (x + 10, 0, 0); the target's
// direction from the pivot decides the turn, in world space.
TEST_F(CardelsLook, TurnsEveryCardelToFaceThePickedNodeInWorldSpace) {
    // As built, a cardel faces -Y. For the target at (100, 0, 0) it makes a quarter turn that
    // takes the first lower corner from (-10, 0, 0) to (0, -10, 0). In the last case the target
    // lies at +Y from the node; a direction taken from the world origin would point mainly along X
    // and give another corner.
    struct Case {
        Point3 node, target;
        Point3 firstCorner;  // object space, after the turn
    } cases[] = {
        {{0, 0, 0}, {0, 100, 0}, {10, 0, 0}},      // a half turn
        {{0, 0, 0}, {0, -100, 0}, {-10, 0, 0}},    // already facing it
        {{0, 0, 0}, {100, 0, 0}, {0, -10, 0}},     // a quarter turn
        {{1000, 0, 0}, {1000, 100, 0}, {10, 0, 0}},  // measured from where the node stands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target.x << ", " << c.target.y);
        Modifier* look = NewLook();
        INode* n = LookedAt(look, {0}, c.node);
        const Mesh built = Evaluated(n);
        ExpectNear(built.verts[0], Point3(-10, 0, 0), "as built");
        Set(look, "camera", NodeAt("Plane", c.target));
        const Mesh m = Evaluated(n);
        ASSERT_EQ(m.verts.size(), built.verts.size());
        ExpectNear(m.verts[0], c.firstCorner, "first lower corner");
        // The turn is about the vertical axis through the pivot in the middle of the lower edge,
        // so the second corner ends opposite the first.
        ExpectNear(m.verts[2], c.firstCorner * -1.0f, "second lower corner");
        host::ResetScene();
    }
}

TEST_F(CardelsLook, OnlyACameraTargetCullsAndOnlyWhenLimiting) {
    // Level along +Y with a 90 degree view: 100 ahead it sees 100 to either side.
    const Point3 eye(0, -100, 15);
    // In all cases the cardels stand at x = 0 and x = 500 in the plane y = 0, 100 ahead of the
    // eye. The view reaches from -100 to 100 there, so limiting drops the second one.
    struct Case {
        const char* target;
        bool limit;
        size_t cardelsLeft;
    } cases[] = {
        {"Free Camera", true, 1},
        {"Free Camera", false, 2},
        {"Plane", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << (c.limit ? " limiting" : ""));
        Modifier* look = NewLook();
        INode* n = LookedAt(look, {0, 500});
        INode* target = NodeAt(c.target, eye, RotateXMatrix(kPi / 2));
        if (std::string(c.target) == "Free Camera") Set(target->GetObjectRef(), "fov", kPi / 2);
        Set(look, "camera", target);
        Set(look, "camlimit", int(c.limit));
        // Puts the far limit well beyond both cardels (the second is about 510 from the eye),
        // leaving the sides of the view as the reason for dropping one.
        Set(look, "camfar", 1000.0f);
        const Mesh m = Evaluated(n);
        EXPECT_EQ(m.verts.size(), 12 * c.cardelsLeft);
        EXPECT_EQ(m.faces.size(), 6 * c.cardelsLeft);
        // The kept cardel in front of the eye has turned to face it: its plane runs along X.
        EXPECT_NEAR(std::fabs(m.verts[2].x - m.verts[0].x), 20, 1e-3);
        host::ResetScene();
    }
}

TEST_F(CardelsLook, NoTargetOrNoCardelsObjectLeavesTheMeshAsItCame) {
    Modifier* look = NewLook();
    INode* n = LookedAt(look, {0, 50});
    EXPECT_EQ(Evaluated(n).verts, MeshOf(ObjectOf(n)).verts) << "no picked node";

    Modifier* other = NewLook();
    INode* plane = MakeNode("Plane");
    plane->AddWSModifier(other);  // the pipeline now hands up a triangle mesh
    // Taken with the modifier already bound but nothing picked, so the comparison shows what
    // picking a camera changes on an object that is no Cardels object: nothing.
    const Mesh before = Evaluated(plane);
    Set(other, "camera", NodeAt("Free Camera", Point3(0, 100, 0)));
    EXPECT_EQ(Evaluated(plane).verts, before.verts) << "not a Cardels object";
}

TEST_F(CardelsLook, TellsTheObjectWhichShadowPartsItPlaced) {
    Modifier* look = NewLook();
    INode* n = LookedAt(look, {0});
    ICardelsObject* data = Data(ObjectOf(n));
    Set(look, "camera", NodeAt("Plane", Point3(0, 100, 0)));
    struct Case {
        int vshadow, hshadow, hsoffset, hsscale;
    } cases[] = {{1, 1, 5, 80}, {0, 1, 20, 150}, {1, 0, 100, 10}, {0, 0, 0, 300}};
    // The Look modifier writes these four values into the object's own layout while it is
    // evaluated, so the layout is read after Evaluated. The cases include both ends of the ranges:
    // 0 and 100 for the offset, 10 and 300 for the scale.
    for (const Case& c : cases) {
        Set(look, "vshadow", c.vshadow);
        Set(look, "hshadow", c.hshadow);
        Set(look, "hsoffset", c.hsoffset);
        Set(look, "hsscale", c.hsscale);
        Evaluated(n);
        const TCardelsLayout& l = data->Layout();
        EXPECT_EQ(l.vshadow, c.vshadow);
        EXPECT_EQ(l.hshadow, c.hshadow);
        EXPECT_EQ(l.hsoffset, c.hsoffset);
        EXPECT_EQ(l.hsscale, c.hsscale);
        EXPECT_EQ(l.numCardels, 1) << "the rest of the block is the object's";
    }
}

TEST_F(CardelsLook, ShadowPartsFollowThePickedLightUntilItIsCleared) {
    Modifier* look = NewLook();
    INode* n = LookedAt(look, {0});
    const Mesh built = MeshOf(ObjectOf(n));
    Set(look, "camera", NodeAt("Plane", Point3(0, 100, 0)));
    Set(look, "hscardels", 0);
    // A sun low in the west: its -Z axis points east and down.
    INode* sun = NodeAt("Directional Light", Point3(-100, 0, 100), RotateYMatrix(-kPi / 3));
    // The turn of -60 degrees about Y takes the light's -Z axis from (0, 0, -1) to about (0.87, 0,
    // -0.5), so the shadow falls towards +X.
    Set(look, "light", sun);
    Mesh m = Evaluated(n);
    EXPECT_EQ(HiddenFaces(m), 0) << "shadow faces shown when not hidden";
    EXPECT_NE(m.verts[8], built.verts[8]) << "the horizontal quad is unfolded";

    // The light is cleared through the panel's button 1082, not by Set, so the test covers the
    // button's own path. Its rollout is opened first, and the panel is closed before the modifier
    // is evaluated again.
    host::PanelEdit(look);
    std::string error;
    ASSERT_TRUE(host::PanelSetRollupOpen("Shadows", true));
    ASSERT_TRUE(host::PanelPress(1082, error)) << error;
    host::PanelEdit(nullptr);
    EXPECT_EQ(NodeParam(look, "light"), nullptr);
    m = Evaluated(n);
    EXPECT_EQ(HiddenFaces(m), HiddenFaces(built));
    // Vertices 4 to 11 hold both shadow parts and must be back at their collapsed places. 0 to 3
    // are left out, since the picked plane still turns the visible rectangle.
    for (int v = 4; v < 12; ++v) EXPECT_EQ(m.verts[size_t(v)], built.verts[size_t(v)]) << "shadow vertex " << v;
}

TEST_F(CardelsLook, DeletingThePickedCameraOrLightClearsIt) {
    Modifier* look = NewLook();
    INode* n = LookedAt(look, {0});
    const Mesh built = MeshOf(ObjectOf(n));
    INode* cam = NodeAt("Free Camera", Point3(0, 100, 0));
    INode* sun = NodeAt("Directional Light", Point3(0, 0, 100), RotateYMatrix(0.5f));
    Set(look, "camera", cam);
    Set(look, "light", sun);
    Set(look, "hscardels", 0);
    EXPECT_EQ(HiddenFaces(Evaluated(n)), 0);

    Listener heard(look);
    // The light goes first, while the camera still keeps the modifier at work: this shows that the
    // missing light alone takes the shadow parts away.
    host::DeleteNode(sun);
    EXPECT_EQ(NodeParam(look, "light"), nullptr);
    EXPECT_EQ(look->GetReference(2), nullptr);
    EXPECT_GE(heard.changes, 1);
    EXPECT_EQ(HiddenFaces(Evaluated(n)), HiddenFaces(built)) << "no light, no shadow parts";

    host::DeleteNode(cam);
    EXPECT_EQ(NodeParam(look, "camera"), nullptr);
    EXPECT_EQ(look->GetReference(1), nullptr);
    EXPECT_EQ(Evaluated(n).verts, built.verts) << "as if none had been picked";
}

TEST_F(CardelsLook, DegenerateDirectionsGiveNoNonNumbers) {
    Modifier* look = NewLook();
    INode* n = LookedAt(look, {0, 40});
    // Seen from the pivot at x = 0 the camera has no horizontal direction: its length is zero, and
    // dividing by it would give NaN. The cardel at 40 has an ordinary direction.
    Set(look, "camera", NodeAt("Free Camera", Point3(0, 0, 100)));  // straight above the first pivot
    // Unrotated, the light's -Z axis is (0, 0, -1), which gives the shadow no horizontal direction
    // either.
    Set(look, "light", NodeAt("Directional Light", Point3(0, 0, 500)));  // shining straight down
    Set(look, "hscardels", 0);
    const Mesh m = Evaluated(n);
    ASSERT_EQ(m.verts.size(), 24u);
    EXPECT_TRUE(AllFinite(m));
}

// A modifier below the Look modifier that reshapes the mesh it is handed.
class Reshape : public WSModifier {
public:
    explicit Reshape(std::function<void(Mesh&)> change) : change_(std::move(change)) {}
    Class_ID ClassID() override { return Class_ID(0x7E57AB1E, 0x1); }
    ChannelMask ChannelsUsed() override { return TOPO_CHANNEL | GEOM_CHANNEL; }
    ChannelMask ChannelsChanged() override { return TOPO_CHANNEL | GEOM_CHANNEL; }
    Class_ID InputType() override { return triObjectClassID; }
    void ModifyObject(TimeValue, ModContext&, ObjectState* os, INode*) override {
        if (auto* tri = dynamic_cast<TriObject*>(os->obj)) change_(tri->mesh);
    }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }

private:
    std::function<void(Mesh&)> change_;
};

// Three cardels have 18 faces; 17 is no multiple of 6, so the mesh no longer follows the layout.
// The vertices stay.
void DropLastFace(Mesh& m) {
    m.setNumFaces(m.getNumFaces() - 1);
}
// Deleting vertices 0 to 11 takes the faces that use them along and renumbers the rest: 36
// vertices and 18 faces become 24 and 12, still whole cardels and fewer than the records.
void DropFirstCardel(Mesh& m) {
    BitArray gone(m.getNumVerts());
    for (int v = 0; v < 12; ++v) gone.Set(v);
    m.DeleteVertSet(gone);
}
void CopyFirstCardel(Mesh& m) {
    // Taken before the vertices are added: the copied faces reach the new vertices by adding this
    // offset, so index 3 becomes 39 in a mesh of 36.
    const DWORD base = DWORD(m.getNumVerts());
    for (int v = 0; v < 12; ++v) m.verts.push_back(m.verts[size_t(v)]);
    for (int f = 0; f < 6; ++f) {
        Face fc = m.faces[size_t(f)];
        for (DWORD& v : fc.v) v += base;
        m.faces.push_back(fc);
        if (!m.tvFace.empty()) m.tvFace.push_back(m.tvFace[size_t(f)]);
    }
    // Resized with the old bits kept, so that the selection has one bit for each face again.
    m.faceSel.SetSize(m.getNumFaces(), true);
}

// The records are read for as many cardels as the mesh holds: a mesh that
// no longer follows the layout, or holds more cardels than the object has
// records, goes up untouched; one that lost whole cardels is still turned.
TEST_F(CardelsLook, AMeshReshapedBelowIsNeverReadOrWrittenOutOfBounds) {
    struct Case {
        const char* what;
        void (*change)(Mesh&);
        bool turned;
    } cases[] = {
        {"a face fewer", DropLastFace, false},
        {"a cardel more than the records", CopyFirstCardel, false},
        {"a whole cardel fewer", DropFirstCardel, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INode* n = NewNode();
        AddAt(ObjectOf(n), {0, 40, 80});
        Call(ObjectOf(n), "update");
        // Bound before the Look modifier, so its change has been made by the time the Look gets
        // the mesh.
        n->AddWSModifier(new Reshape(c.change));
        Modifier* look = NewLook();
        n->AddWSModifier(look);
        const Mesh reshaped = Evaluated(n);
        Set(look, "camera", NodeAt("Free Camera", Point3(0, 300, 0)));
        Set(look, "camlimit", 1);
        Set(look, "hscardels", 0);
        Set(look, "light", NodeAt("Directional Light", Point3(0, 0, 100), RotateYMatrix(0.5f)));
        const Mesh m = Evaluated(n);
        EXPECT_EQ(m.faces.size(), reshaped.faces.size());
        EXPECT_EQ(m.verts != reshaped.verts, c.turned);
        EXPECT_TRUE(AllFinite(m));
        host::ResetScene();
    }
}

// Whether the open panel shows the control whose line starts with `ids`
// ("1011" or "1014/1015") greyed out.
bool PanelDisabled(const std::string& ids) {
    const std::string panel = host::PanelText();
    // The trailing space and the check of the character before keep an ID from matching inside a
    // longer one or inside a pair: "1017" in "1016/1017" follows a slash and is skipped.
    for (size_t at = panel.find(ids + " "); at != std::string::npos; at = panel.find(ids + " ", at + 1)) {
        if (at > 0 && panel[at - 1] != ' ' && panel[at - 1] != '\n') continue;
        const std::string line = panel.substr(at, panel.find('\n', at) - at);
        return line.ends_with("(disabled)");
    }
    // Reaching this point records a failure, because the false that follows would otherwise read
    // as "enabled".
    ADD_FAILURE() << "no control " << ids << " in\n" << panel;
    return false;
}

// The camera area applies only to a camera: its controls go grey for no
// node at all and for any other node, however the node was picked.
TEST_F(CardelsLook, CameraAreaControlsAreEnabledOnlyForACamera) {
    Modifier* look = NewLook();
    LookedAt(look, {0});
    // The panel stays open for all steps, so the controls have to follow the pick while they are
    // shown, not just when the panel is built.
    host::PanelEdit(look);
    struct Step {
        const char* picked;  // null: nothing picked yet
        bool enabled;
    } steps[] = {{nullptr, false}, {"Free Camera", true}, {"Plane", false}, {"Target Camera", true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.picked ? s.picked : "nothing picked");
        if (s.picked) Set(look, "camera", NodeAt(s.picked, Point3(0, 100, 0)));
        for (const char* ids : {"1011", "1016/1017", "1014/1015"}) EXPECT_EQ(PanelDisabled(ids), !s.enabled) << ids;
        EXPECT_FALSE(PanelDisabled("1024/1025")) << "Back Offset stays";
    }
    host::PanelEdit(nullptr);
}

// ---------------------------------------------------------------- the active view's camera

TEST_F(CardelsLook, TakesTheActiveViewsCameraAsAsked) {
    struct Case {
        bool camauto, onlyRendering;
        bool takenAtEvaluation, takenAtRender, dependentsTold;
    } cases[] = {
        {false, false, false, false, false},
        {true, false, true, true, true},
        {true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camauto " << c.camauto << " camonlyrend " << c.onlyRendering);
        Modifier* look = NewLook();
        INode* n = LookedAt(look, {0});
        // The two cameras stand on opposite sides: the picked one at -Y leaves the first corner at
        // (-10, 0, 0), the viewed one at +Y turns it to (10, 0, 0), so the corner tells which
        // camera was used.
        INode* picked = NodeAt("Free Camera", Point3(0, -100, 0));
        INode* viewed = NodeAt("Free Camera", Point3(0, 100, 0));
        Set(look, "camera", picked);
        Set(look, "camauto", int(c.camauto));
        Set(look, "camonlyrend", int(c.onlyRendering));
        Evaluated(n);
        // Attached after the parameters are set and the node has been evaluated once, so it counts
        // what the view change sends.
        Listener heard(look);

        // A view of a node that is not a camera hands nothing on.
        ASSERT_TRUE(host::SetViewportCamera(host::ActiveViewport(), MakeNode("Plane")));
        Evaluated(n);
        EXPECT_EQ(NodeParam(look, "camera"), picked);
        EXPECT_EQ(heard.changes, 0);

        ASSERT_TRUE(host::SetViewportCamera(host::ActiveViewport(), viewed));
        // Dependents are told only when the next evaluation is to take the camera; with
        // camonlyrend they are spared, as nothing changes before rendering.
        EXPECT_EQ(heard.changes > 0, c.dependentsTold);
        EXPECT_EQ(NodeParam(look, "camera"), picked) << "taken at the next evaluation, not before";
        const Mesh m = Evaluated(n);
        EXPECT_EQ(NodeParam(look, "camera"), c.takenAtEvaluation ? viewed : picked);
        if (c.takenAtEvaluation) ExpectNear(m.verts[0], Point3(10, 0, 0), "turned to the viewed camera");

        host::SceneRenderBegin(0);
        EXPECT_EQ(NodeParam(look, "camera"), c.takenAtRender ? viewed : picked);
        host::SceneRenderEnd(0);
        host::ResetScene();
        host::ResetViewports();
    }
}

TEST_F(CardelsLook, EveryLookFollowsTheViewAndALateOneStillHears) {
    Modifier* first = NewLook();
    INode* a = LookedAt(first, {0});
    // Hearing about view changes must survive this removal: the modifiers made next have to be
    // told although the sole earlier one has gone.
    a->DeleteWSModifier(0);  // the only Look modifier so far is gone
    Modifier* look1 = NewLook();
    Modifier* look2 = NewLook();
    INode* n1 = LookedAt(look1, {0});
    INode* n2 = LookedAt(look2, {0});
    for (Modifier* l : {look1, look2}) Set(l, "camauto", 1);
    INode* cam = NodeAt("Free Camera", Point3(0, 100, 0));
    ASSERT_TRUE(host::SetViewportCamera(host::ActiveViewport(), cam));
    Evaluated(n1);
    Evaluated(n2);
    EXPECT_EQ(NodeParam(look1, "camera"), cam);
    EXPECT_EQ(NodeParam(look2, "camera"), cam);
    host::ResetViewports();
}

// ---------------------------------------------------------------- copies and validity

TEST_F(CardelsLook, ACloneLooksAtTheSameNodesWithBlocksOfItsOwn) {
    Modifier* look = NewLook();
    INode* cam = NodeAt("Free Camera", Point3(0, 100, 0));
    INode* sun = NodeAt("Directional Light", Point3(0, 0, 100));
    Set(look, "camera", cam);
    Set(look, "light", sun);
    Set(look, "camfar", 500.0f);
    auto* copy = dynamic_cast<Modifier*>(CloneRefHierarchy(look));
    ASSERT_NE(copy, nullptr);
    host::TrackCreated(copy);
    EXPECT_EQ(copy->ClassID(), CDCAM_CLASS_ID);
    EXPECT_EQ(NodeParam(copy, "camera"), cam);
    EXPECT_EQ(NodeParam(copy, "light"), sun);
    EXPECT_NE(copy->GetParamBlock(0), look->GetParamBlock(0));
    EXPECT_NE(copy->GetParamBlock(1), look->GetParamBlock(1));
    EXPECT_EQ(copy->GetParamBlock(0)->GetFloat(3), 500.0f);
    // Changing the copy and reading the original shows that the values are held apart, not just
    // that the pointers differ.
    Set(copy, "camfar", 20.0f);
    EXPECT_EQ(look->GetParamBlock(0)->GetFloat(3), 500.0f);
}

TEST_F(CardelsLook, NeverValidWhileEditedElseAsLongAsItsParametersHold) {
    Modifier* look = NewLook();
    INode* n = LookedAt(look, {0});
    EXPECT_EQ(look->LocalValidity(Frame(5)), FOREVER);
    PB2Value v;
    for (auto [t, width] : {std::pair{0, 0}, std::pair{Frame(10), 100}}) {
        // Parameter 2 is camwidth. It runs from 0 at frame 0 to 100 at frame 10, so a validity
        // asked for at frame 5 cannot include 0.
        v.i = width;
        ASSERT_TRUE(look->GetParamBlock(0)->SetKey(2, t, v));
    }
    const Interval keyed = look->LocalValidity(Frame(5));
    EXPECT_TRUE(keyed.InInterval(Frame(5)));
    EXPECT_FALSE(keyed.InInterval(0));

    host::PanelEdit(look);
    // NEVER while the modifier is in the panel makes its result count as out of date at each
    // evaluation; closing the panel restores the validity.
    EXPECT_EQ(look->LocalValidity(Frame(20)), NEVER);
    host::PanelEdit(nullptr);
    EXPECT_TRUE(look->LocalValidity(Frame(20)).InInterval(Frame(20)));

    // The target's movement narrows the result as well.
    INode* cam = NodeAt("Free Camera", Point3(0, 100, 0));
    Set(look, "camera", cam);
    // With the animate button on, moving the camera at frame 20 sets keys instead of moving it for
    // all times. It is switched off at once so that later edits are not keyed.
    GetCOREInterface()->SetAnimateButtonState(TRUE);
    Matrix3 moved = TransMatrix(Point3(50, 100, 0));
    cam->SetNodeTM(Frame(20), moved);
    GetCOREInterface()->SetAnimateButtonState(FALSE);
    Evaluated(n, Frame(30));
    auto* tri = dynamic_cast<TriObject*>(n->EvalWorldState(Frame(30)).obj);
    ASSERT_NE(tri, nullptr);
    // camwidth holds still from frame 10 on, so it cannot be what shuts out frame 15; that is the
    // camera, which moves until frame 20.
    EXPECT_FALSE(tri->ChannelValidity(Frame(30), GEOM_CHAN_NUM).InInterval(Frame(15)));
}

// ---------------------------------------------------------------- the Viz workaround

TEST_F(CardelsLook, VizWorkaroundKeysMissingEndsOfEveryCardelsNodesScale) {
    Interface* ip = GetCOREInterface();
    ip->SetAnimRange(Interval(Frame(10), Frame(50)));
    auto keysOf = [](INode* n) { return GetKeyControlInterface(n->GetTMController()->GetScaleController()); };
    auto addKey = [&](INode* n, TimeValue t) {
        IBezScaleKey k;
        k.time = t;
        keysOf(n)->AppendKey(&k);
        keysOf(n)->SortKeys();
    };

    INode* bare = NewNode();
    ScaleValue twice(Point3(2, 2, 2));
    bare->GetTMController()->GetScaleController()->SetValue(0, &twice);
    INode* ends = NewNode();
    addKey(ends, Frame(10));
    addKey(ends, Frame(50));
    INode* middle = NewNode();
    addKey(middle, Frame(30));
    // Hangs under bare, so the search has to go down into children and not stop at nodes of the
    // top level.
    INode* child = NewNode();
    bare->AttachChild(child);
    INode* stacked = NewNode();
    // Puts a derived object between the node and its Cardels object; such a node is neither keyed
    // nor counted below. bare, with a world-space modifier, still is.
    stacked->SetObjectRef(CreateDerivedObject(stacked->GetObjectRef()));
    INode* plane = MakeNode("Plane");

    Modifier* look = NewLook();
    bare->AddWSModifier(look);
    const size_t prompts = host::Status().prompts.size();
    host::PanelEdit(look);
    std::string error;
    ASSERT_TRUE(host::PanelPress(1091, error)) << error;
    host::PanelEdit(nullptr);
    ASSERT_FALSE(host::Status().tempPrompts.empty());
    // The 4 are bare, ends, middle and child. ends counts although both its keys were there and
    // none was added.
    EXPECT_EQ(host::Status().tempPrompts.back(), "Workaround applied to 4 Cardels objects.");
    EXPECT_EQ(host::Status().prompts.size(), prompts) << "the search prompt is taken back";

    struct Expect {
        INode* node;
        std::vector<TimeValue> times;
    } expected[] = {
        {bare, {Frame(10), Frame(50)}},
        {ends, {Frame(10), Frame(50)}},
        {middle, {Frame(10), Frame(30), Frame(50)}},
        {child, {Frame(10), Frame(50)}},
        {stacked, {}},
        {plane, {}},
    };
    for (const Expect& e : expected) {
        IKeyControl* keys = keysOf(e.node);
        ASSERT_NE(keys, nullptr);
        std::vector<TimeValue> times;
        for (int i = 0; i < keys->GetNumKeys(); ++i) {
            IBezScaleKey k;
            keys->GetKey(i, &k);
            times.push_back(k.time);
            EXPECT_EQ(k.flags, 0u);
            EXPECT_EQ(k.val.q, Quat());
        }
        EXPECT_EQ(times, e.times) << e.node->GetName();
    }
    // The new keys hold the scale the node had: nothing changes size.
    IBezScaleKey k;
    keysOf(bare)->GetKey(1, &k);
    EXPECT_EQ(k.val.s, Point3(2, 2, 2));
    ScaleValue s;
    Interval iv = FOREVER;
    bare->GetTMController()->GetScaleController()->GetValue(Frame(30), &s, iv);
    EXPECT_EQ(s.s, Point3(2, 2, 2));

    // A range of a single frame: one key there, not two at the same time.
    ip->SetAnimRange(Interval(Frame(70), Frame(70)));
    // Made after the first run, so it has no key yet. Start and end of the range are both frame
    // 70, so the key set for the start has to count for the end as well.
    INode* still = NewNode();
    host::PanelEdit(look);
    ASSERT_TRUE(host::PanelPress(1091, error)) << error;
    host::PanelEdit(nullptr);
    ASSERT_EQ(keysOf(still)->GetNumKeys(), 1);
    IBezScaleKey only;
    keysOf(still)->GetKey(0, &only);
    EXPECT_EQ(only.time, Frame(70));
}

}  // namespace
