/*
 * Drives the parameter blocks of test objects through the host fixture and checks what they store,
 * refuse and report. A case sets values or keys, then reads them back, along with the error text
 * or the validity interval where that matters. IDs belong to the block under test: on the box, 1
 * is a ranged integer, 5 and 6 hold references and 8 is a table, while on the shift modifier 1 is
 * the anchor.
 */
#include "hostapp/params/ParamBlock.h"
#include "hostapp/tests/HostFixture.h"

namespace {
using ParamsTest = HostTest;

TEST_F(ParamsTest, DefaultsRangesAndTypes) {
    IParamBlock2* pb = Block(Make("Test Box"));
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(pb->GetFloat(0), 10.0f);
    EXPECT_EQ(pb->GetColor(3), Color(1, 0.5f, 0.25f));
    struct Case {
        ParamID id;
        int in;
        int out;
    } cases[] = {{1, 0, 1}, {1, 11, 10}, {1, 7, 7}, {2, 5, 1}};
    for (const Case& c : cases) {
        // A number out of range is clamped and still counts as a success: for parameter 1, 0
        // becomes 1 and 11 becomes 10.
        EXPECT_TRUE(pb->SetValue(c.id, 0, c.in));
        EXPECT_EQ(pb->GetInt(c.id), c.out) << "param " << c.id << " set to " << c.in;
    }
    EXPECT_TRUE(pb->SetValue(0, 0, 5000.0f));
    EXPECT_EQ(pb->GetFloat(0), 1000.0f);
    // The validator refuses what the range alone would have clamped.
    EXPECT_FALSE(pb->SetValue(0, 0, -1.0f));
    EXPECT_EQ(pb->GetFloat(0), 1000.0f);
    EXPECT_FALSE(pb->SetValue(4, 0, 3));   // a point is no integer
    EXPECT_FALSE(pb->SetValue(42, 0, 3));  // no such parameter
    EXPECT_EQ(host::LastParamError(pb), "no parameter with ID 42");
}

// Each block keeps why its own last change failed: what happens to another
// block in between (an accessor's change, say) neither clears nor replaces it.
TEST_F(ParamsTest, EachBlockKeepsWhyItsLastChangeFailed) {
    IParamBlock2* a = Block(Make("Test Box"));
    IParamBlock2* b = Block(Make("Test Box"));
    // Failing on one block and then succeeding on the other would expose an error text shared
    // between them.
    EXPECT_FALSE(a->SetValue(42, 0, 3));
    EXPECT_TRUE(b->SetValue(1, 0, 5));
    EXPECT_EQ(host::LastParamError(a), "no parameter with ID 42");
    EXPECT_EQ(host::LastParamError(b), "");
    EXPECT_FALSE(b->SetValue(4, 0, 3));
    EXPECT_EQ(host::LastParamError(b), "the value's type does not fit the parameter");
    EXPECT_EQ(host::LastParamError(a), "no parameter with ID 42");
    // A successful change clears the block's own earlier message.
    EXPECT_TRUE(a->SetValue(1, 0, 5));
    EXPECT_EQ(host::LastParamError(a), "");
}

TEST_F(ParamsTest, KeyedValuesInterpolateAndNarrowValidity) {
    IParamBlock2* pb = Block(Make("Test Box"));
    GetCOREInterface()->SetAnimateButtonState(TRUE);
    pb->SetValue(0, Frame(10), 20.0f);  // also keys the old value at 0
    pb->SetValue(0, Frame(20), 40.0f);
    GetCOREInterface()->SetAnimateButtonState(FALSE);
    // The keys stand at frames 0, 10 and 20 with the values 10, 20 and 40.
    EXPECT_EQ(pb->NumKeys(0), 3);
    struct Case {
        TimeValue t;
        float value;
        Interval valid;
    } cases[] = {
        {Frame(-5), 10.0f, Interval(TIME_NegInfinity, 0)},
        {Frame(5), 15.0f, Interval(Frame(5), Frame(5))},
        {Frame(10), 20.0f, Interval(Frame(10), Frame(10))},
        {Frame(30), 40.0f, Interval(Frame(20), TIME_PosInfinity)},
    };
    // Frame 5 lies halfway between 10 and 20 and gives 15, valid for that instant alone. Before
    // the first key and after the last the end value holds, so those intervals are open on the
    // outer side.
    for (const Case& c : cases) {
        Interval v = FOREVER;
        float f = 0;
        ASSERT_TRUE(pb->GetValue(0, c.t, f, v));
        EXPECT_FLOAT_EQ(f, c.value) << c.t;
        EXPECT_EQ(v, c.valid) << c.t;
    }
    // Unkeyed values stay valid forever; each read narrows the caller's interval.
    Interval v(0, Frame(100));
    int segs;
    pb->GetValue(1, Frame(50), segs, v);
    EXPECT_EQ(v, Interval(0, Frame(100)));
    float f;
    // The value is constant from frame 20 on, so the caller's interval of frames 0 to 100 shrinks
    // to 20 to 100.
    pb->GetValue(0, Frame(50), f, v);
    EXPECT_EQ(v, Interval(Frame(20), Frame(100)));
}

TEST_F(ParamsTest, IntegerKeysRoundAndTablesResize) {
    IParamBlock2* pb = Block(Make("Test Box"));
    PB2Value a, b;
    a.i = 1;
    b.i = 4;
    pb->SetKey(1, 0, a);
    pb->SetKey(1, Frame(3), b);
    // From 1 at frame 0 to 4 at frame 3 the value climbs by one a frame, so a third of the way
    // gives 2 and two thirds give 3.
    EXPECT_EQ(pb->GetInt(1, Frame(1)), 2);
    EXPECT_EQ(pb->GetInt(1, Frame(2)), 3);
    EXPECT_EQ(pb->Count(8), 2);
    EXPECT_EQ(pb->GetFloat(8, 0, 1), 1.5f);
    pb->SetCount(8, 3);
    // With three entries the last valid index is 2, so index 3 is refused.
    EXPECT_TRUE(pb->SetValue(8, 0, 9.0f, 2));
    EXPECT_FALSE(pb->SetValue(8, 0, 9.0f, 3));
    EXPECT_EQ(pb->GetFloat(8, 0, 2), 9.0f);
}

TEST_F(ParamsTest, ReferenceParametersLiveInTheirSlotsAndFilterTheirTargets) {
    ReferenceTarget* box = Make("Test Box");
    INode* node = MakeNode("Test Box");
    ReferenceTarget* mtl = Make("Test Material");
    EXPECT_TRUE(Block(box)->SetValue(5, 0, node));
    EXPECT_EQ(box->GetReference(1), node);          // the owner's reference 1
    EXPECT_FALSE(Block(box)->SetValue(5, 0, mtl));  // a material is no node
    EXPECT_TRUE(Block(box)->SetValue(6, 0, mtl));
    EXPECT_EQ(box->GetReference(2), mtl);

    // The shift modifier's anchor accepts only geometry.
    ReferenceTarget* shift = Make("Test Shift");
    // A node without an object gets a message of its own, distinct from the one for an object of
    // the wrong class.
    INode* empty = GetCOREInterface()->CreateObjectNode(nullptr);
    EXPECT_FALSE(Block(shift)->SetValue(1, 0, empty));
    EXPECT_EQ(host::LastParamError(Block(shift)), "node " + std::string(empty->GetName()) + " holds no object");
    EXPECT_TRUE(Block(shift)->SetValue(1, 0, node));
    // A refusal names the classes as a user knows them, not by number.
    INode* light = MakeNode("Omni Light");
    EXPECT_FALSE(Block(shift)->SetValue(1, 0, light));
    EXPECT_EQ(host::LastParamError(Block(shift)), "accepts only geometric objects; node " +
                                                      std::string(light->GetName()) + " holds an Omni Light (a light)");
}

TEST_F(ParamsTest, ChangesNameTheParameterThatChanged) {
    ReferenceTarget* box = Make("Test Box");
    Block(box)->SetValue(2, 0, 1);
    EXPECT_EQ(Block(box)->LastNotifyParamID(), 2);
}
}  // namespace
