#include "hostapp/tests/HostFixture.h"
#include "shared/host/DerivedObject.h"
#include "shared/host/Modifier.h"
#include "shared/host/TriObject.h"

namespace {
using PipelineTest = HostTest;

const Mesh& MeshOf(const ObjectState& os) {
    static Mesh none;
    auto* tri = dynamic_cast<TriObject*>(os.obj);
    return tri ? tri->mesh : none;
}

TEST_F(PipelineTest, ModifiersOfTheStackAndOfTheNodeApplyInOrder) {
    INode* node = MakeNode("Test Box");
    Object* box = node->GetObjectRef();
    IDerivedObject* stack = CreateDerivedObject(box);
    node->SetObjectRef(stack);
    auto* lift = static_cast<Modifier*>(Make("Test Lift"));
    auto* shift = static_cast<Modifier*>(Make("Test Shift"));
    stack->AddModifier(lift);
    node->AddWSModifier(shift);
    Matrix3 tm = RotateZMatrix(1.5707964f) * TransMatrix({100, 0, 0});
    node->SetNodeTM(0, tm);

    const ObjectState& os = node->EvalWorldState(0);
    const Mesh& m = MeshOf(os);
    ASSERT_EQ(m.getNumVerts(), 4);
    // Lift raises z by 1 in object space; shift moves 5 along world X, which
    // is -Y in the object's space (turned a quarter about Z).
    EXPECT_NEAR(m.verts[1].x, 10.0f, 1e-4f);
    EXPECT_NEAR(m.verts[1].y, -5.0f, 1e-4f);
    EXPECT_NEAR(m.verts[1].z, 2.0f, 1e-4f);
    ASSERT_NE(os.tm, nullptr);
    EXPECT_TRUE(Matrix3(*os.tm) == node->GetObjTMAfterWSM(0));
    // The base object's own mesh is untouched.
    EXPECT_EQ(node->GetObjectRef()->FindBaseObject(), box);
    Object* direct = box->ConvertToType(0, triObjectClassID);
    EXPECT_EQ(static_cast<TriObject*>(direct)->mesh.verts[1].z, 1.0f);
    direct->DeleteThis();
}

TEST_F(PipelineTest, TheWorldStateIsCachedUntilInvalidOrChanged) {
    INode* node = MakeNode("Test Box");
    IParamBlock2* pb = Block(node->GetObjectRef());
    const ObjectState* first = &node->EvalWorldState(0);
    Object* obj = first->obj;
    EXPECT_EQ(&node->EvalWorldState(Frame(50)), first);
    EXPECT_EQ(node->EvalWorldState(Frame(50)).obj, obj);
    pb->SetValue(1, 0, 3);  // change: the next evaluation rebuilds
    EXPECT_EQ(MeshOf(node->EvalWorldState(0)).getNumVerts(), 0);  // the box itself, no conversion needed
    Object* c = node->EvalWorldState(0).obj->ConvertToType(0, triObjectClassID);
    EXPECT_EQ(static_cast<TriObject*>(c)->mesh.verts[0].z, 3.0f);
    c->DeleteThis();

    // Keyed values bound the state's validity.
    PB2Value v;
    v.f = 10;
    pb->SetKey(0, 0, v);
    v.f = 30;
    pb->SetKey(0, Frame(10), v);
    Interval valid = node->EvalWorldState(Frame(5)).Validity(Frame(5));
    EXPECT_EQ(valid, Interval(Frame(5), Frame(5)));
}

// A modifier that, as one following the active view's camera does, takes a
// pending value into its own parameter while it runs and tells its
// dependents of the change; it raises every vertex by that parameter. It
// also reads its own node's world state while it runs.
class TakesPending : public WSModifier {
public:
    float lift = 0, pending = 0;
    int runs = 0;
    bool sawItsInput = false;

    Class_ID ClassID() override { return Class_ID(0x7E57AB1E, 0x2); }
    ChannelMask ChannelsUsed() override { return GEOM_CHANNEL; }
    ChannelMask ChannelsChanged() override { return GEOM_CHANNEL; }
    Class_ID InputType() override { return triObjectClassID; }
    void ModifyObject(TimeValue t, ModContext&, ObjectState* os, INode* node) override {
        ++runs;
        if (lift != pending) {
            lift = pending;
            NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
        }
        if (node) sawItsInput = node->EvalWorldState(t).obj == os->obj;
        if (auto* tri = dynamic_cast<TriObject*>(os->obj))
            for (Point3& v : tri->mesh.verts) v.z += lift;
    }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
};

// A change that a modifier makes while its pipeline runs must not free the
// object it is changing: the evaluation ends with the value it took, and the
// next one runs again because the result was made while a change arrived.
TEST_F(PipelineTest, AModifierChangingItselfWhileItRunsLeavesTheResultWholeButStale) {
    enum Where { kBoundToTheNode, kInTheNodesStack, kInAStackEvaluatedAlone };
    for (Where where : {kBoundToTheNode, kInTheNodesStack, kInAStackEvaluatedAlone}) {
        SCOPED_TRACE(where);
        INode* node = MakeNode("Test Box");
        auto* mod = new TakesPending;
        IDerivedObject* stack = nullptr;
        if (where == kBoundToTheNode) {
            node->AddWSModifier(mod);
        } else {
            stack = CreateDerivedObject(node->GetObjectRef());
            node->SetObjectRef(stack);
            stack->AddModifier(mod);
        }
        auto evaluate = [&]() -> ObjectState {
            return stack && where == kInAStackEvaluatedAlone ? stack->Eval(0) : node->EvalWorldState(0);
        };
        ASSERT_EQ(MeshOf(evaluate()).getNumVerts(), 4);
        ASSERT_EQ(mod->runs, 1);

        mod->pending = 7;
        mod->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
        const ObjectState os = evaluate();
        ASSERT_NE(dynamic_cast<TriObject*>(os.obj), nullptr) << "the evaluation lost its object";
        EXPECT_EQ(MeshOf(os).verts[1].z, 8.0f) << "the value taken while running applies at once";
        EXPECT_EQ(mod->runs, 2);
        EXPECT_EQ(mod->sawItsInput, where != kInAStackEvaluatedAlone);

        EXPECT_EQ(MeshOf(evaluate()).verts[1].z, 8.0f);
        EXPECT_EQ(mod->runs, 3) << "a result made while a change arrived is not kept";
        EXPECT_EQ(MeshOf(evaluate()).verts[1].z, 8.0f);
        EXPECT_EQ(mod->runs, 3) << "a quiet evaluation is kept";
        host::ResetScene();
    }
}

TEST_F(PipelineTest, NodeTransformsFollowTheTreeAndKeys) {
    INode* parent = MakeNode("Test Box");
    INode* child = MakeNode("Test Box");
    Matrix3 start = TransMatrix({10, 0, 0});
    parent->SetNodeTM(0, start);
    parent->AttachChild(child, 0);
    EXPECT_EQ(child->GetNodeTM(0).GetTrans(), Point3(10, 0, 0));
    Matrix3 world = TransMatrix({0, 5, 0});
    child->SetNodeTM(0, world);
    EXPECT_EQ(child->GetNodeTM(0).GetTrans(), Point3(0, 5, 0));
    child->SetObjOffsetPos({0, 0, 2});
    EXPECT_EQ(child->GetObjectTM(0).GetTrans(), Point3(0, 5, 2));

    GetCOREInterface()->SetAnimateButtonState(TRUE);
    Matrix3 later = TransMatrix({20, 0, 0});
    parent->SetNodeTM(Frame(10), later);
    GetCOREInterface()->SetAnimateButtonState(FALSE);
    Interval v = FOREVER;
    EXPECT_EQ(parent->GetNodeTM(Frame(5), &v).GetTrans(), Point3(15, 0, 0));
    EXPECT_EQ(v, Interval(Frame(5), Frame(5)));
    EXPECT_EQ(child->GetNodeTM(Frame(10)).GetTrans(), Point3(10, 5, 0));
}

TEST_F(PipelineTest, NewNodesGetUniqueNamesFromTheirBaseName) {
    INode* a = MakeNode("Test Box");
    INode* b = MakeNode("Test Box");
    EXPECT_STREQ(a->GetName(), "TestBox01");
    EXPECT_STREQ(b->GetName(), "TestBox02");
    MSTR name = "TestBox01";
    GetCOREInterface()->MakeNameUnique(name);
    EXPECT_EQ(name, "TestBox03");
    MSTR fresh = "Other";
    GetCOREInterface()->MakeNameUnique(fresh);
    EXPECT_EQ(fresh, "Other");
}
}  // namespace
