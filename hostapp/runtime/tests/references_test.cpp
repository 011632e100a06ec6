/*
 * Tests how references between scene objects are kept, cloned and cleared and how changes travel
 * along them, and how the undo history takes values back. A small listener on the stack stands in
 * as a dependent, and a restore object over an int shows the order of undo and redo. The block
 * parameters are used by number: 0 is a float, 1 an integer, 5 a node and 6 a material.
 */
#include "hostapp/runtime/Registry.h"
#include "hostapp/tests/HostFixture.h"
#include "shared/host/Hold.h"
#include "shared/host/Mtl.h"
#include "shared/host/Object.h"

namespace {
using ReferencesTest = HostTest;

// Records every message it hears from its one reference. Lives on the
// stack, so the host must never delete it.
class Listener : public ReferenceTarget {
public:
    void DeleteThis() override {}
    // Goes through ReplaceReference, not a plain assignment to ref, so that the target lists this
    // object as a dependent and sends it messages.
    explicit Listener(ReferenceTarget* t) { ReplaceReference(0, t); }
    // Released here, while GetReference and SetReference of this class can still be called; in the
    // base destructor they no longer can.
    ~Listener() override { DeleteAllRefs(); }
    SClass_ID SuperClassID() override { return REF_MAKER_CLASS_ID; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return ref; }
    void SetReference(int, RefTargetHandle t) override { ref = t; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle h, PartID&, RefMessage msg) override {
        heard.push_back(msg);
        from = h;
        return REF_SUCCEED;
    }
    ReferenceTarget* ref = nullptr;
    ReferenceTarget* from = nullptr;
    std::vector<RefMessage> heard;
};

TEST_F(ReferencesTest, ChangesReachEveryDependentAndPropagate) {
    ReferenceTarget* box = Make("Test Box");
    Listener near(box), far(&near);
    Block(box)->SetValue(0, 0, 20.0f);
    // The block tells the box, the box tells `near`, `near` tells `far`.
    ASSERT_FALSE(near.heard.empty());
    EXPECT_EQ(near.heard.back(), REFMSG_CHANGE);
    EXPECT_EQ(near.from, box);
    ASSERT_FALSE(far.heard.empty());
    EXPECT_EQ(far.from, &near);
}

TEST_F(ReferencesTest, DeletingATargetTellsDependentsAndClearsTheirSlots) {
    INode* target = MakeNode("Test Box");
    ReferenceTarget* box = Make("Test Box");
    ASSERT_TRUE(Block(box)->SetValue(5, 0, target));
    Listener watcher(target);
    host::DeleteNode(target);
    // The listener does nothing on the message, so it is the host that emptied its slot.
    EXPECT_EQ(watcher.ref, nullptr);
    EXPECT_EQ(watcher.heard.back(), REFMSG_TARGET_DELETED);
    EXPECT_EQ(box->GetReference(1), nullptr);
    EXPECT_EQ(Block(box)->GetINode(5), nullptr);
}

TEST_F(ReferencesTest, ATargetGoesWithItsLastReference) {
    ReferenceTarget* mtl = Make("Test Material");
    ReferenceTarget* a = Make("Test Box");
    ReferenceTarget* b = Make("Test Box");
    // Read while the material lives: afterwards its address alone would not tell it from a new
    // object made in the same place.
    const uint64_t serial = mtl->HostSerial();
    Block(a)->SetValue(6, 0, static_cast<Mtl*>(mtl));
    Block(b)->SetValue(6, 0, static_cast<Mtl*>(mtl));
    Block(a)->SetValue(6, 0, static_cast<Mtl*>(nullptr));
    EXPECT_TRUE(host::IsAlive(mtl, serial));
    Block(b)->SetValue(6, 0, static_cast<Mtl*>(nullptr));
    EXPECT_FALSE(host::IsAlive(mtl, serial));
}

TEST_F(ReferencesTest, LoopsOfReferencesAreRefused) {
    INode* node = MakeNode("Test Box");
    ReferenceTarget* box = node->GetObjectRef();
    // The box would reference its own node, which references the box.
    EXPECT_FALSE(Block(box)->SetValue(5, 0, node));
    // The refusal comes before the slot is written, so the parameter still holds nothing.
    EXPECT_EQ(Block(box)->GetINode(5), nullptr);
}

TEST_F(ReferencesTest, CloneSharesWhatIsSharedAndCopiesTheRest) {
    INode* target = MakeNode("Test Box");
    ReferenceTarget* mtl = Make("Test Material");
    ReferenceTarget* box = Make("Test Box");
    Block(box)->SetValue(0, 0, 33.0f);
    Block(box)->SetValue(5, 0, target);
    Block(box)->SetValue(6, 0, static_cast<Mtl*>(mtl));
    ReferenceTarget* copy = CloneRefHierarchy(box);
    host::TrackCreated(copy);
    ASSERT_NE(copy, nullptr);
    // The copy needs a block of its own; with a shared one the change of parameter 0 below would
    // reach the original.
    EXPECT_NE(Block(copy), Block(box));
    EXPECT_EQ(Block(copy)->GetFloat(0), 33.0f);
    EXPECT_EQ(Block(copy)->GetINode(5), target);  // nodes stay shared
    Mtl* copiedMtl = Block(copy)->GetMtl(6);
    EXPECT_NE(copiedMtl, nullptr);
    EXPECT_NE(copiedMtl, mtl);  // materials are cloned
    // The copy's block knows its new owner.
    EXPECT_EQ(Block(copy)->GetOwner(), copy);
    Block(copy)->SetValue(0, 0, 1.0f);
    EXPECT_EQ(Block(box)->GetFloat(0), 33.0f);
}

// A restore object over one integer.
struct IntRestore : RestoreObj {
    int* value;
    int before, after = 0;
    // Takes the old value when it is made, so the object has to be put before the value is
    // changed.
    IntRestore(int* v) : value(v), before(*v) {}
    void Restore(int isUndo) override {
        // The new value is picked up only now, at undo, and kept for Redo.
        if (isUndo) after = *value;
        *value = before;
    }
    void Redo() override { *value = after; }
};

TEST_F(ReferencesTest, UndoAndRedoWalkTheHoldsInOrder) {
    int value = 1;
    for (int next : {2, 3}) {
        theHold.Begin();
        theHold.Put(new IntRestore(&value));
        value = next;
        theHold.Accept("Change");
    }
    ASSERT_EQ(theHold.NumUndoSteps(), 2);
    EXPECT_EQ(theHold.UndoName(), "Change");
    // The steps are 1 to 2 and 2 to 3, so undo gives 2 and then 1; a third finds nothing and
    // answers false.
    EXPECT_TRUE(theHold.Undo());
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(theHold.Undo());
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(theHold.Undo());
    EXPECT_TRUE(theHold.Redo());
    EXPECT_EQ(value, 2);
    // A new step drops what could be redone.
    theHold.Begin();
    theHold.Put(new IntRestore(&value));
    value = 7;
    theHold.Accept("Other");
    EXPECT_EQ(theHold.NumRedoSteps(), 0);
    EXPECT_TRUE(theHold.Undo());
    EXPECT_EQ(value, 2);
}

TEST_F(ReferencesTest, CancelRollsBackAndNestedHoldsMakeOneStep) {
    int value = 1;
    theHold.Begin();
    theHold.Put(new IntRestore(&value));
    value = 5;
    theHold.Cancel();
    EXPECT_EQ(value, 1);
    EXPECT_EQ(theHold.NumUndoSteps(), 0);

    theHold.Begin();
    theHold.Begin();
    theHold.Put(new IntRestore(&value));
    value = 2;
    // The inner Accept closes only its own level: the hold stays open for the next Put, and the
    // step takes the outer name.
    theHold.Accept("inner");
    theHold.Put(new IntRestore(&value));
    value = 3;
    theHold.Accept("outer");
    ASSERT_EQ(theHold.NumUndoSteps(), 1);
    EXPECT_EQ(theHold.UndoName(), "outer");
    // The two records hold 1 and 2 and must be restored newest first; the other way round the
    // value would end at 2.
    theHold.Undo();
    EXPECT_EQ(value, 1);
}

TEST_F(ReferencesTest, ParameterChangesAreUndoable) {
    ReferenceTarget* box = Make("Test Box");
    theHold.Begin();
    // No restore object is put here: SetValue has to record the old value by itself.
    Block(box)->SetValue(1, 0, 4);
    theHold.Accept("Set segs");
    EXPECT_TRUE(theHold.Undo());
    EXPECT_EQ(Block(box)->GetInt(1), 1);
    EXPECT_TRUE(theHold.Redo());
    EXPECT_EQ(Block(box)->GetInt(1), 4);
}
}  // namespace
