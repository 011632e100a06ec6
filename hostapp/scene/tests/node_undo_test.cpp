// Nodes created and deleted while a hold is open: undo takes them back out
// or puts them back where they were, with their children and the
// references that held them; the history keeps a deleted node alive until
// it lets go of it.
#include "hostapp/runtime/Registry.h"
#include "hostapp/scene/Scene.h"
#include "hostapp/tests/HostFixture.h"
#include "shared/host/Hold.h"

namespace {
using NodeUndoTest = HostTest;

TEST_F(NodeUndoTest, ACreationInAHoldIsUndone) {
    theHold.Begin();
    INode* n = MakeNode("Plane");
    theHold.Accept("Create");
    EXPECT_EQ(host::FindNode("Plane01"), n);
    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(host::FindNode("Plane01"), nullptr);
    EXPECT_TRUE(host::IsAlive(n)) << "kept for redo";
    ASSERT_TRUE(theHold.Redo());
    EXPECT_EQ(host::FindNode("Plane01"), n);
    // A new change drops the redo of an undone creation, and the node with it.
    ASSERT_TRUE(theHold.Undo());
    const uint64_t serial = n->HostSerial();
    theHold.Begin();
    MakeNode("Plane");
    theHold.Accept("Another");
    EXPECT_FALSE(host::IsAlive(n, serial));
    EXPECT_EQ(theHold.NumUndoSteps(), 1) << "the history stays";
}

TEST_F(NodeUndoTest, ADeletionInAHoldIsUndoneInPlace) {
    INode* a = MakeNode("Plane");
    INode* b = MakeNode("Plane");
    INode* c = MakeNode("Plane");
    INode* kid = MakeNode("Plane");
    b->AttachChild(kid);
    Matrix3 tm = TransMatrix({5, 6, 7});
    b->SetNodeTM(0, tm);
    // A parameter that refers to the node (held in its owner's reference).
    ReferenceTarget* box = Make("Test Box");
    IParamBlock2* look = box->GetParamBlock(0);
    const ParamID target = look->GetDesc()->GetParamDefByName("target")->ID;
    ASSERT_TRUE(look->SetValue(target, 0, b));
    const int steps = theHold.NumUndoSteps();

    theHold.Begin();
    host::DeleteNode(b);
    theHold.Accept("Delete");
    EXPECT_EQ(host::FindNode("Plane02"), nullptr);
    EXPECT_EQ(kid->GetParentNode(), host::Root()) << "the child stays in the scene";
    EXPECT_EQ(look->GetINode(target, 0), nullptr);
    EXPECT_EQ(theHold.NumUndoSteps(), steps + 1) << "no history was forgotten";

    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(host::FindNode("Plane02"), b);
    ASSERT_EQ(host::Root()->NumberOfChildren(), 3);
    EXPECT_EQ(host::Root()->GetChildNode(0), a);
    EXPECT_EQ(host::Root()->GetChildNode(1), b) << "back at its place";
    EXPECT_EQ(host::Root()->GetChildNode(2), c);
    EXPECT_EQ(kid->GetParentNode(), b);
    EXPECT_EQ(b->GetNodeTM(0).GetTrans(), Point3(5, 6, 7));
    EXPECT_EQ(look->GetINode(target, 0), b);

    ASSERT_TRUE(theHold.Redo());
    EXPECT_EQ(host::FindNode("Plane02"), nullptr);
    const uint64_t serial = b->HostSerial();
    EXPECT_TRUE(host::IsAlive(b, serial));
    host::ResetScene();
    EXPECT_FALSE(host::IsAlive(b, serial)) << "a reset lets it go";
}

TEST_F(NodeUndoTest, ACancelledHoldPutsADeletedNodeBack) {
    INode* n = MakeNode("Plane");
    theHold.Begin();
    host::DeleteNode(n);
    EXPECT_EQ(host::FindNode("Plane01"), nullptr);
    theHold.Cancel();
    EXPECT_EQ(host::FindNode("Plane01"), n);
    EXPECT_EQ(theHold.NumUndoSteps(), 0);
}
}  // namespace
