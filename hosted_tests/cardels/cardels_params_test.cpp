// The identifiers scene files, scripts and the other classes rely on: the
// parameter blocks, references, sub-animatables and the scripting
// interface's functions.
#include "CardelsHostTest.h"
#include "shared/host/ParamBlock2.h"
#include <cmath>
#include <string>

namespace {
using CardelsParams = CardelsTest;

// NaN marks a row that has no range. Zero could not serve, because it is a real lower bound in
// many rows.
constexpr double kNoRange = NAN;
// One expected parameter definition with its default value. The bounds come last and have
// initialisers, so a row may stop after `def`. For TYPE_RGBA, TYPE_MTL and TYPE_INODE rows `def`
// is only a filler: the test compares those with white or null instead.
struct Row {
    BlockID block;
    ParamID id;
    const char* name;
    ParamType2 type;
    bool animatable;
    double def;
    double lo = kNoRange, hi = kNoRange;
};
// Kept as doubles because a float cannot hold 2147483647; it would round up to 2147483648, and the
// two limits could no longer be told apart.
constexpr double kBig = 2147483648.0, kIntMax = 2147483647;

// Each parameter is looked up by its ID, so row order carries no meaning here: "automat" (5) may
// stand before "autoscale" (4). What matters is one row per parameter, since the rows are also
// counted per block: 6, 31 and 3. A parameter added to the object needs a row here.
const Row kRows[] = {
    {0, 0, "cardels", TYPE_INT, false, 0},
    {0, 1, "pvoffset", TYPE_FLOAT, true, 50, 0, 100},
    {0, 2, "tesselate", TYPE_INT, true, 0, 0, 31},
    {0, 3, "autosize", TYPE_BOOL, false, 0},
    {0, 5, "automat", TYPE_MTL, false, 0},
    {0, 4, "autoscale", TYPE_FLOAT, true, 100, 0, kBig},
    {1, 0, "rotate_apply", TYPE_BOOL, false, 0},
    {1, 1, "rotmax", TYPE_INT, true, 359, 0, 359},
    {1, 2, "rotmin", TYPE_INT, true, 0, 0, 359},
    {1, 3, "scale_apply", TYPE_BOOL, false, 0},
    {1, 4, "scalexmax", TYPE_INT, true, 100, 1, kIntMax},
    {1, 5, "scalexmin", TYPE_INT, true, 100, 1, kIntMax},
    {1, 6, "scalezmax", TYPE_INT, true, 100, 1, kIntMax},
    {1, 7, "scalezmin", TYPE_INT, true, 100, 1, kIntMax},
    {1, 8, "scalelock", TYPE_BOOL, false, 0},
    {1, 9, "material_apply", TYPE_BOOL, false, 0},
    {1, 12, "matn1", TYPE_INT, true, 1, 1, kIntMax},
    {1, 10, "matn2", TYPE_INT, true, 2, 1, kIntMax},
    {1, 11, "seed", TYPE_INT, true, 123456, 1, kIntMax},
    {1, 13, "mattype", TYPE_INT, false, 0, 0, 1},
    {1, 14, "matpid1", TYPE_INT, false, 1, 1, kIntMax},
    {1, 15, "matprob1", TYPE_FLOAT, false, 100, 0, 100},
    {1, 16, "matpid2", TYPE_INT, false, 2, 1, kIntMax},
    {1, 17, "matprob2", TYPE_FLOAT, false, 0, 0, 100},
    {1, 18, "matpid3", TYPE_INT, false, 3, 1, kIntMax},
    {1, 19, "matprob3", TYPE_FLOAT, false, 0, 0, 100},
    {1, 20, "matpid4", TYPE_INT, false, 4, 1, kIntMax},
    {1, 21, "matprob4", TYPE_FLOAT, false, 0, 0, 100},
    {1, 22, "matpid5", TYPE_INT, false, 5, 1, kIntMax},
    {1, 23, "matprob5", TYPE_FLOAT, false, 0, 0, 100},
    {1, 24, "matpid6", TYPE_INT, false, 6, 1, kIntMax},
    {1, 25, "matprob6", TYPE_FLOAT, false, 0, 0, 100},
    {1, 26, "tintcolor1", TYPE_RGBA, true, 1},
    {1, 27, "tintcolor2", TYPE_RGBA, true, 1},
    {1, 28, "tintmin", TYPE_INT, false, 0, 0, 100},
    {1, 29, "tintmax", TYPE_INT, false, 0, 0, 100},
    {1, 30, "mirror", TYPE_BOOL, false, 0},
    {2, 0, "path", TYPE_INODE, false, 0},
    {2, 2, "pathdist", TYPE_INT, false, 0, 0, 1},
    {2, 1, "spacing", TYPE_FLOAT, false, 10, 0, kBig},
};

TEST_F(CardelsParams, BlocksHoldTheirParametersUnderTheirIDs) {
    Object* o = ObjectOf(NewNode());
    const char* blockNames[] = {"genParams", "transformParams", "toolsParams"};
    int perBlock[3] = {0, 0, 0};
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        // The block is fetched by ID, and that ID also indexes `blockNames` and `perBlock`, so
        // rows may only use blocks 0 to 2.
        IParamBlock2* pb = o->GetParamBlockByID(r.block);
        ASSERT_NE(pb, nullptr);
        EXPECT_STREQ(pb->GetDesc()->int_name, blockNames[r.block]);
        ++perBlock[r.block];
        ExpectParamDef(pb->GetParamDef(r.id), r.name, r.type, r.animatable, r.lo, r.hi);
        switch (r.type) {
        // The default is narrowed to float before the exact comparison, so both sides have the
        // same rounding.
        case TYPE_FLOAT: EXPECT_EQ(pb->GetFloat(r.id), float(r.def)); break;
        case TYPE_RGBA: EXPECT_EQ(pb->GetColor(r.id), Color(1, 1, 1)); break;
        case TYPE_MTL:
        case TYPE_INODE: EXPECT_EQ(pb->GetReferenceTarget(r.id), nullptr); break;
        // Takes both TYPE_INT and TYPE_BOOL; a boolean default is read as the integer 0.
        default: EXPECT_EQ(pb->GetInt(r.id), int(r.def)); break;
        }
    }
    // The loop above only proves that listed parameters exist. Comparing the totals also catches a
    // parameter that the object has but the table lacks.
    for (BlockID b = 0; b < 3; ++b) EXPECT_EQ(o->GetParamBlockByID(b)->NumParams(), perBlock[b]);
}

TEST_F(CardelsParams, ReferencesSubAnimsAndBlocks) {
    Object* o = ObjectOf(NewNode());
    // Three of the six references hold the parameter blocks (1, 2 and 4); the other three are
    // empty on a new object. Reference numbers and block indices differ, so block 2 sits at
    // reference 4.
    ASSERT_EQ(o->NumRefs(), 6);
    ASSERT_EQ(o->NumParamBlocks(), 3);
    EXPECT_EQ(o->GetReference(0), nullptr);
    EXPECT_EQ(o->GetReference(1), o->GetParamBlock(0));
    EXPECT_EQ(o->GetReference(2), o->GetParamBlock(1));
    EXPECT_EQ(o->GetReference(3), nullptr);
    EXPECT_EQ(o->GetReference(4), o->GetParamBlock(2));
    EXPECT_EQ(o->GetReference(5), nullptr);
    // An index one past the last block gives null.
    EXPECT_EQ(o->GetParamBlock(3), nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(o->GetParamBlock(i), nullptr);
        EXPECT_EQ(o->GetParamBlock(i)->ID(), i);
        EXPECT_EQ(o->GetParamBlockByID(BlockID(i)), o->GetParamBlock(i));
    }

    // Only the first two blocks are sub-animatables. The third, at reference 4, is left out, and
    // its rows in `kRows` are all marked as not animatable.
    ASSERT_EQ(o->NumSubs(), 2);
    EXPECT_EQ(o->SubAnim(0), o->GetReference(1));
    EXPECT_EQ(o->SubAnim(1), o->GetReference(2));
    EXPECT_EQ(o->SubAnimName(0), "Cardels Creation");
    EXPECT_EQ(o->SubAnimName(1), "Randomness");
    EXPECT_EQ(o->SubNumToRefNum(0), 1);
    EXPECT_EQ(o->SubNumToRefNum(1), 2);
    // One past the last sub-animatable: the number lookup answers -1 and the pointer lookup null.
    EXPECT_EQ(o->SubNumToRefNum(2), -1);
    EXPECT_EQ(o->SubAnim(2), nullptr);

    // The autosize material and the path node live in the object's own references.
    INode* other = NewNode();
    EXPECT_FALSE(o->GetParamBlock(2)->SetValue(0, 0, other)) << "the path accepts only shapes";
    EXPECT_EQ(o->GetReference(5), nullptr);
    // Setting the reference directly is not subject to the parameter's shape check, so the same
    // node is accepted here. Reading it back through the block then shows that "path" has no
    // storage of its own but looks at reference 5.
    ASSERT_EQ(o->ReplaceReference(5, other), REF_SUCCEED);
    EXPECT_EQ(o->GetParamBlock(2)->GetINode(0), other);
}

TEST_F(CardelsParams, ScriptsReachEveryParameterByName) {
    // matn1 is ID 12 and matn2 ID 10: parameter 10 is the range's upper end.
    Object* o = ObjectOf(NewNode());
    IParamBlock2* tr = o->GetParamBlock(1);
    ASSERT_TRUE(tr->SetValue(10, 0, 7));
    ASSERT_TRUE(tr->SetValue(12, 0, 3));
    // `Run` returns the script's error text, so the empty string means that each assert inside
    // held. The third component of the colour is tested with a margin because 0.6 has no exact
    // float value.
    EXPECT_EQ(Run(R"(
        local o = host.getNode("Cardels01").object
        assert(o.matn1 == 3 and o.matn2 == 7, o.matn1 .. " " .. o.matn2)
        assert(o.seed == 123456 and o.spacing == 10 and o.pathdist == 0 and o.automat == nil)
        o.tintcolor2 = {0.2, 0.4, 0.6}
        o.cardels = 1
        local n = host.getNode("Cardels01")
        assert(n.tesselate == 0 and n.tintcolor2[3] > 0.59, "a node reaches its object's parameters")
    )"), "");
    // Reads the script's writes back through the blocks, to show that they reached the object:
    // "cardels" is parameter 0 of block 0 and "tintcolor2" is parameter 27 of block 1.
    EXPECT_EQ(o->GetParamBlock(0)->GetInt(0), 1);
    EXPECT_NEAR(tr->GetColor(27).b, 0.6f, 1e-6);
}

TEST_F(CardelsParams, TheScriptingInterfaceKeepsItsFunctionIDs) {
    Object* o = ObjectOf(NewNode());
    auto* iface = dynamic_cast<FPInterface*>(o->GetInterface(SUBCARDELS_INTERFACE_ID));
    ASSERT_NE(iface, nullptr);
    // Both halves of the interface ID have to match; the right first half with a zero second half
    // finds nothing.
    EXPECT_EQ(o->GetInterface(Interface_ID(0x191D2214, 0)), nullptr);
    FPInterfaceDesc* d = iface->GetDesc();
    EXPECT_EQ(d->internal_name, "subcardels");
    EXPECT_EQ(d->ID, Interface_ID(0x191D2214, 0x73B856A3));
    EXPECT_EQ(d->flags & FP_MIXIN, FP_MIXIN);
    struct Fn {
        FunctionID id;
        const char* name;
        ParamType2 result;
        // The parameter names in order, joined by single spaces, so one string comparison covers
        // their names, number and order.
        std::string params;
    };
    // Scripts and callers depend on these numbers and names. IDs run from 0 to 18 without a gap,
    // which the bad ID 19 further down relies on.
    const Fn fns[] = {
        {0, "create", TYPE_VOID, "p width height matid"},
        {1, "delete", TYPE_VOID, "n"},
        {2, "edit", TYPE_VOID, "n width height matid seed"},
        {3, "count", TYPE_INT, ""},
        {4, "move", TYPE_VOID, "n p"},
        {5, "rotate", TYPE_VOID, "n angle"},
        {6, "getPosition", TYPE_POINT3, "n"},
        {7, "getWidth", TYPE_FLOAT, "n"},
        {8, "getHeight", TYPE_FLOAT, "n"},
        {9, "getRotation", TYPE_FLOAT, "n"},
        {10, "getMatID", TYPE_INT, "n"},
        {11, "getSeed", TYPE_INT, "n"},
        {12, "setPosition", TYPE_VOID, "n p"},
        {13, "setRotation", TYPE_VOID, "n angle"},
        {14, "setWidth", TYPE_VOID, "n width"},
        {15, "setHeight", TYPE_VOID, "n height"},
        {16, "setMatID", TYPE_VOID, "n matid"},
        {17, "setSeed", TYPE_VOID, "n seed"},
        {18, "update", TYPE_VOID, ""},
    };
    // Catches a function that was added to the interface without a row above.
    EXPECT_EQ(d->functions.size(), std::size(fns));
    for (const Fn& f : fns) {
        const FPFunctionDef* def = d->GetFnDef(f.id);
        ASSERT_NE(def, nullptr) << f.name;
        EXPECT_STREQ(def->internal_name, f.name);
        EXPECT_EQ(def->result_type, f.result) << f.name;
        std::string params;
        // The separator is put in front of every name but the first: "n" followed by "angle" gives
        // "n angle", and no parameters give the empty string.
        for (const FPParamDef& p : def->params) params += (params.empty() ? "" : " ") + std::string(p.internal_name);
        EXPECT_EQ(params, f.params) << f.name;
    }

    AddAt(o, {0});
    // One below the first ID, one past the last (18), and one far outside.
    for (FunctionID bad : {-1, 19, 100}) {
        FPValue r;
        FPParams p;
        EXPECT_EQ(iface->Invoke(bad, 0, r, &p), FPS_NO_SUCH_FUNCTION) << bad;
    }
    // A call with fewer values than the function takes is refused, not read past.
    FPStatus st = FPS_OK;
    Call(o, "create", {P(1, 2, 3)}, &st);
    EXPECT_EQ(st, FPS_FAIL);
    Call(o, "setWidth", {N(0)}, &st);
    EXPECT_EQ(st, FPS_FAIL);
    // The refused calls must also have had no effect: still the one cardel from `AddAt`, with its
    // width unchanged.
    EXPECT_EQ(Call(o, "count").i, 1);
    EXPECT_EQ(Call(o, "getWidth", {N(0)}).f, 20.0f);
}
}  // namespace
