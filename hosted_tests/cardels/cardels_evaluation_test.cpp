// Evaluation: validity, conversion, boxes, render brackets, the render-only
// host's time rule and the messages that invalidate the mesh.
#include "CardelsHostTest.h"
#include "hostapp/runtime/CoreInterface.h"
#include "shared/host/Interface.h"
#include "shared/host/TriObject.h"
#include "shared/host/View.h"

namespace {
using CardelsEvaluation = CardelsTest;

// Fills both the integer and the float member, so one call serves a parameter of either type. A
// failed ASSERT_TRUE leaves this helper alone; the calling test goes on.
void Key(IParamBlock2* pb, ParamID id, TimeValue t, int v) {
    PB2Value value;
    value.i = v;
    value.f = float(v);
    ASSERT_TRUE(pb->SetKey(id, t, value));
}

// Holds for a cardel of one plane: two grids of S by S cells with two triangles a cell, plus the 2
// faces of the horizontal shadow quad. Tesselate 0 gives 2*1*1*2 + 2 = 6, 1 gives 18 and 2 gives
// 38.
int FacesPerCardel(int tesselate) {
    const int S = tesselate + 1;
    return 2 * S * S * 2 + 2;
}

TEST_F(CardelsEvaluation, ValidityIsAnInstantUntilBuiltThenFollowsTheParameters) {
    Object* o = ObjectOf(NewNode());
    EXPECT_EQ(o->ObjectValidity(Frame(5)), Interval(Frame(5), Frame(5)));
    MeshOf(o, Frame(5));
    EXPECT_EQ(o->ObjectValidity(Frame(5)), FOREVER);

    Key(o->GetParamBlock(0), 2, 0, 0);
    Key(o->GetParamBlock(0), 2, Frame(10), 2);
    EXPECT_EQ(o->ObjectValidity(Frame(5)), Interval(Frame(5), Frame(5))) << "a change invalidates the mesh";
    // Frame 20 lies past the last key, where tesselate stays at 2, so the built mesh's validity
    // covers frame 20 but cannot reach back to frame 5, where the value is still rising.
    MeshOf(o, Frame(20));
    Interval v = o->ObjectValidity(Frame(20));
    EXPECT_TRUE(v.InInterval(Frame(20)));
    EXPECT_FALSE(v.InInterval(Frame(5))) << "the keyed tesselate narrows the validity";
    EXPECT_EQ(MeshOf(o, Frame(20)).getNumFaces(), FacesPerCardel(2));
    EXPECT_EQ(MeshOf(o, 0).getNumFaces(), FacesPerCardel(0));

    o->FreeCaches();
    EXPECT_EQ(o->ObjectValidity(Frame(7)), Interval(Frame(7), Frame(7)));
}

TEST_F(CardelsEvaluation, ConvertsToATriangleObjectWithItsMeshAndValidity) {
    INode* n = NewNode();
    Object* o = ObjectOf(n);
    AddAt(o, {0, 100});
    EXPECT_EQ(o->Eval(0).obj, o);
    for (Class_ID id : {triObjectClassID, defObjectClassID, mapObjectClassID, CARDELS_CLASS_ID})
        EXPECT_TRUE(o->CanConvertToType(id));
    EXPECT_FALSE(o->CanConvertToType(Class_ID(0x1234, 0)));

    // Whatever type is asked for, the answer is a triangle object.
    Object* c = o->ConvertToType(0, Class_ID(0x1234, 0));
    auto* tri = dynamic_cast<TriObject*>(c);
    ASSERT_NE(tri, nullptr);
    EXPECT_NE(c, o);
    EXPECT_EQ(tri->mesh.getNumFaces(), 12);
    EXPECT_EQ(tri->mesh.getNumVerts(), 24);
    EXPECT_EQ(tri->ChannelValidity(0, TOPO_CHAN_NUM), o->ObjectValidity(0));
    EXPECT_EQ(tri->ChannelValidity(0, GEOM_CHAN_NUM), o->ObjectValidity(0));
    const Mesh again = MeshOf(o);
    EXPECT_EQ(tri->mesh.verts, again.verts);
    EXPECT_EQ(tri->mesh.faces, again.faces);
    // ConvertToType made a separate object here, as checked above against o, so the test has to
    // release it.
    c->DeleteThis();

    int faces = 0, verts = 0;
    EXPECT_TRUE(o->PolygonCount(0, faces, verts));
    EXPECT_EQ(faces, 12);
    EXPECT_EQ(verts, 24);

    // Local box: the visible rectangles (the shadow parts are collapsed onto them).
    Box3 box;
    o->GetLocalBoundBox(0, n, nullptr, box);
    // Cardels 20 wide are centred on x = 0 and x = 100: 0 - 10 = -10 and 100 + 10 = 110.
    EXPECT_NEAR(box.pmin.x, -10, 1e-4);
    EXPECT_NEAR(box.pmax.x, 110, 1e-4);
    EXPECT_NEAR(box.pmin.z, 0, 1e-4);
    EXPECT_NEAR(box.pmax.z, 30, 1e-4);
    Matrix3 tm = TransMatrix(Point3(0, 50, 5));
    n->SetNodeTM(0, tm);
    Box3 world;
    o->GetWorldBoundBox(0, n, nullptr, world);
    EXPECT_NEAR(world.pmin.y, box.pmin.y + 50, 1e-4);
    EXPECT_NEAR(world.pmax.z, 35, 1e-4);
    Box3 deform;
    Matrix3 scale = ScaleMatrix(Point3(2, 2, 2));
    o->GetDeformBBox(0, deform, &scale);
    EXPECT_NEAR(deform.pmax.x, 220, 1e-3);
}

TEST_F(CardelsEvaluation, RenderBracketsRebuildAndTellTheDependents) {
    Object* o = ObjectOf(NewNode());
    Listener l(o);
    MeshOf(o);
    o->RenderBegin(Frame(3));
    EXPECT_EQ(l.changes, 1);
    EXPECT_EQ(l.lastPart, PART_ALL);
    EXPECT_EQ(o->ObjectValidity(Frame(3)), Interval(Frame(3), Frame(3)));

    // The render mesh is the object's own one, rebuilt at the render time even when valid.
    Key(o->GetParamBlock(0), 2, 0, 0);
    Key(o->GetParamBlock(0), 2, Frame(10), 1);
    View view;
    BOOL needDelete = TRUE;
    auto* geom = dynamic_cast<GeomObject*>(o);
    Mesh* m = geom->GetRenderMesh(Frame(10), nullptr, view, needDelete);
    // needDelete went in as TRUE, so FALSE shows that the call wrote it: the mesh still belongs to
    // the object and the caller must not free it.
    EXPECT_FALSE(needDelete);
    EXPECT_EQ(m->getNumFaces(), FacesPerCardel(1));
    // The same pointer comes back with new content, so a render mesh must be read before the next
    // one is asked for.
    EXPECT_EQ(geom->GetRenderMesh(0, nullptr, view, needDelete), m);
    EXPECT_EQ(m->getNumFaces(), FacesPerCardel(0));

    const int before = l.changes;
    o->RenderEnd(Frame(3));
    EXPECT_EQ(l.changes, before + 1);
    EXPECT_EQ(o->ObjectValidity(Frame(3)), Interval(Frame(3), Frame(3)));
}

TEST_F(CardelsEvaluation, TheRenderOnlyHostBuildsAtItsCurrentTimeOutsideRendering) {
    Object* o = ObjectOf(NewNode());
    Key(o->GetParamBlock(0), 2, 0, 0);
    Key(o->GetParamBlock(0), 2, Frame(10), 2);
    // The application ID is global to the host and has to be set back below, or later tests would
    // run under the render-only rule too.
    host::SetAppID(kAPP_VIZR);
    GetCOREInterface()->SetTime(0);
    // Asked for frame 10 but built at the current time 0, hence tesselate 0. The next request is
    // the reverse: asked for 0, it gives the mesh of frame 10.
    EXPECT_EQ(MeshOf(o, Frame(10)).getNumFaces(), FacesPerCardel(0));
    GetCOREInterface()->SetTime(Frame(10));
    EXPECT_EQ(MeshOf(o, 0).getNumFaces(), FacesPerCardel(2));
    // Between RenderBegin and RenderEnd the time asked for counts again: the current time is still
    // frame 10, yet the mesh has tesselate 0.
    o->RenderBegin(0);
    EXPECT_EQ(MeshOf(o, 0).getNumFaces(), FacesPerCardel(0));
    o->RenderEnd(0);
    host::SetAppID(kAPP_MAX);
    GetCOREInterface()->SetTime(0);
    EXPECT_EQ(MeshOf(o, Frame(10)).getNumFaces(), FacesPerCardel(2));
}

TEST_F(CardelsEvaluation, ChangesInvalidateTheMeshAndUpdateTellsTheDependents) {
    INode* n = NewNode();
    Object* o = ObjectOf(n);
    Listener l(o);
    MeshOf(o);

    // Store edits through the interface wait for `update`.
    AddAt(o, {50});
    Call(o, "setWidth", {N(0), F(5)});
    EXPECT_EQ(l.changes, 0);
    // 12 vertices are the one cardel of the first build; the record added at x = 50 is in the
    // store but not yet in the mesh.
    EXPECT_EQ(MeshOf(o).getNumVerts(), 12);
    const int redraws = host::Status().redraws;
    Call(o, "update");
    EXPECT_EQ(l.changes, 1);
    EXPECT_EQ(l.lastPart, PART_GEOM);
    EXPECT_EQ(host::Status().redraws, redraws + 1);
    EXPECT_EQ(MeshOf(o).getNumVerts(), 24);
    EXPECT_EQ(Records(o)[0].effWidth, 5.0f);

    // A parameter change reaches the object's dependents and invalidates its mesh.
    ASSERT_TRUE(o->GetParamBlock(0)->SetValue(0, 0, 1));
    EXPECT_EQ(l.changes, 2);
    EXPECT_EQ(o->ObjectValidity(0), Interval(0, 0));
    EXPECT_EQ(MeshOf(o).getNumVerts(), 2 * 16);

    // With every cardel deleted, `update` builds nothing, but the mesh of
    // the deleted cardels is no longer shown: the next evaluation brings
    // back one default cardel.
    Call(o, "delete", {N(1)});
    // Deleted from the highest index down, so index 0 still names the remaining cardel.
    Call(o, "delete", {N(0)});
    Call(o, "update");
    EXPECT_EQ(Call(o, "count").i, 0);
    EXPECT_EQ(l.changes, 3);
    EXPECT_EQ(MeshOf(o).getNumVerts(), 16);
    EXPECT_EQ(Call(o, "count").i, 1);
    EXPECT_EQ(Records(o)[0].pos, Point3(0, 0, 0));
}

TEST_F(CardelsEvaluation, ADeletedPathNodeIsDropped) {
    Object* o = ObjectOf(NewNode());
    INode* path = NewNode();
    // The path node is held by reference 5 and read through parameter 0 of block 2; its deletion
    // has to clear both views of it.
    ASSERT_EQ(o->ReplaceReference(5, path), REF_SUCCEED);
    GetCOREInterface()->DeleteNode(path);
    EXPECT_EQ(o->GetReference(5), nullptr);
    EXPECT_EQ(o->GetParamBlock(2)->GetINode(0), nullptr);
}

TEST_F(CardelsEvaluation, TheObjectShowsItsRecordsLayoutAndGeneralValues) {
    INode* n = NewNode();
    ICardelsObject* c = GetCardelsObject(n);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(GetCardelsObject(static_cast<INode*>(nullptr)), nullptr);
    EXPECT_EQ(GetCardelsObject(ObjectOf(MakeNode("Plane"))), nullptr);

    IParamBlock2* gen = ObjectOf(n)->GetParamBlock(0);
    gen->SetValue(0, 0, 1);
    gen->SetValue(1, 0, 25.0f);
    Key(gen, 2, Frame(10), 1);
    // Starts at FOREVER because GeneralValues narrows the interval it is given; the key on
    // tesselate is what makes it finite.
    Interval valid = FOREVER;
    CardelsGeneralValues g = c->GeneralValues(Frame(10), &valid);
    EXPECT_EQ(g.cardels, 1);
    EXPECT_EQ(g.pvoffset, 25.0f);
    EXPECT_EQ(g.tesselate, 1);
    EXPECT_FALSE(valid.IsInfinite());

    TCardel t;
    t.pos = Point3(4, 5, 6);
    t.width = 8;
    t.height = 9;
    t.seed = 12;
    c->AppendCardel(t);
    // The new defaults leave the cardel already appended as it is; they show below, once the store
    // has been emptied and the mesh is built again.
    c->SetDefaults(11, 22, 3);
    ASSERT_EQ(c->NumCardels(), 1);
    EXPECT_EQ(std::memcmp(c->Cardels(), &t, sizeof t), 0);
    MeshOf(ObjectOf(n), Frame(10));
    const TCardelsLayout& l = c->Layout();
    // Two visible planes and the vertical shadow make 3 grids of 8 faces (2*2 cells, two triangles
    // each), and the horizontal shadow adds 2: 26 in all.
    EXPECT_EQ(l.facesPerCardel, 2 * 4 * 3 + 2);
    EXPECT_EQ(l.numCardels, 1);
    EXPECT_EQ(l.planeCount, 2);
    EXPECT_EQ(l.facesPerPlane, 8);
    EXPECT_EQ(l.vshadow + l.hshadow, 2);
    EXPECT_EQ(l.hsoffset, 5);
    EXPECT_EQ(l.hsscale, 80);

    // The defaults make the cardel an emptied store gets back.
    Call(ObjectOf(n), "delete", {N(0)});
    Call(ObjectOf(n), "update");
    MeshOf(ObjectOf(n));
    EXPECT_EQ(c->Cardels()[0].width, 11.0f);
    EXPECT_EQ(c->Cardels()[0].matID, 3);
}
}  // namespace
