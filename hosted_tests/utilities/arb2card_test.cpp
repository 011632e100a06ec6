// The "Arbora To Cardels" utility inside the host: its library, its page in
// the Utilities panel, and conversions started from it as a user would.
#include "UtilityHostTest.h"
#include "hostapp/builtins/arbora/ArboraParams.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/runtime/Registry.h"
#include "hostapp/scene/Scene.h"
#include "hostapp/ui/Panel.h"
#include "hostapp/ui/UtilityPanel.h"
#include "shared/CardelsObject.h"
#include "shared/host/Hold.h"
#include "shared/host/Mtl.h"

namespace {
// Control numbers of the page; the first test checks the same numbers against the panel's text.
enum { kConvert = 1001, kIgnoreLimit = 1002, kDelete = 1003, kPick = 1008 };

class Arb2Card : public UtilityTest {
protected:
    // A forest of `count` trees with a camera looking at a part of it; the
    // camera limit as given.
    INode* LimitedForest(int count, bool limit) {
        // The default side of 400 units spreads the trees wide enough that the camera sees only
        // some of them.
        INode* forest = Forest(count);
        camera_ = MakeNode("Free Camera");
        // Points are row vectors here, so the left factor applies first: the camera is turned a
        // quarter turn, then moved. Swapped, the offset itself would be rotated.
        Matrix3 tm = RotateXMatrix(1.5707964f) * TransMatrix({0, -300, 50});  // looking along +Y
        camera_->SetNodeTM(0, tm);
        IParamBlock2* cam = ArboraBlock(forest, kArboraCameraBlock);
        // The camera is assigned even when the limit is off, so that TreeCount can switch the
        // limit on later and still have a view to test against.
        cam->SetValue(kArboraCamera, 0, camera_);
        cam->SetValue(kArboraCamLimit, 0, int(limit));
        return forest;
    }
    // Counts the trees with the limit forced on or off, then puts the forest's own setting back,
    // so that measuring does not change what a later conversion starts from.
    static int TreeCount(INode* forest, bool limit) {
        IParamBlock2* cam = ArboraBlock(forest, kArboraCameraBlock);
        const int before = cam->GetInt(kArboraCamLimit, 0);
        cam->SetValue(kArboraCamLimit, 0, int(limit));
        const int n = int(Trees(forest)->Trees(0).size());
        cam->SetValue(kArboraCamLimit, 0, before);
        return n;
    }
    // Opens the utility, picks the forest, sets the two boxes and converts.
    static void Convert(INode* forest, bool ignoreLimit, bool deleteArbora) {
        // The pick must come before the button. Both boxes are set every time because the utility
        // keeps its settings between conversions. The panel is left open, so a test can press
        // Convert again on the same pick.
        OpenUtility("Arbora To Cardels");
        Pick(kPick, forest);
        Tick(kIgnoreLimit, ignoreLimit);
        Tick(kDelete, deleteArbora);
        Press(kConvert);
    }
    // Keeps the order of the scene walk; the naming test relies on the first conversion's node
    // coming first.
    static std::vector<INode*> CardelsNodes() {
        std::vector<INode*> out;
        for (INode* n : SceneNodes())
            if (GetCardelsObject(n)) out.push_back(n);
        return out;
    }
    INode* camera_ = nullptr;
};

TEST_F(Arb2Card, ItsPageInTheUtilitiesPanel) {
    OpenUtility("Arbora To Cardels");
    const std::string p = host::PanelText();
    for (const char* line :
         {"utility Arbora To Cardels\n", "rollup \"About\" rolled up\n", "1068 static \"Arbora To Cardels 2.4\"",
          "rollup \"Parameters\" open\n", "1008 button \"Pick\"", "1002 checkbox \"Ignore camera limits\" = off\n",
          "1003 checkbox \"Delete Arbora object\" = on\n", "1001 button \"Convert\""})
        EXPECT_NE(p.find(line), std::string::npos) << line << "\n" << p;
    // The About rollup stands above Parameters.
    EXPECT_LT(p.find("\"About\""), p.find("\"Parameters\""));
    host::PanelCloseUtility();
    EXPECT_EQ(host::PanelText(), "");
    EXPECT_EQ(host::PanelUtility(), nullptr);
}

TEST_F(Arb2Card, APickThatCannotBeUsedIsRefusedWithAReason) {
    OpenUtility("Arbora To Cardels");
    INode* plane = MakeNode("Plane");
    EXPECT_EQ(PickRefusal(kPick, plane), "control 1008 refused the value: accepts only Arbora objects, not Plane");
    // The line break straight after the button's caption is what proves the point: a held pick
    // would add a "shows" part there, as the last check of this test expects.
    EXPECT_NE(host::PanelText().find("1008 button \"Pick\"\n"), std::string::npos) << "nothing was picked";
    INode* forest = Forest(3);
    Pick(kPick, forest);
    EXPECT_NE(host::PanelText().find("1008 button \"Pick\" shows \"Arbora01\""), std::string::npos)
        << host::PanelText();
}

TEST_F(Arb2Card, ConversionCases) {
    // Each row changes one thing against the first, or builds on the row before it. The Arbora
    // plane modes 0, 1 and 2 must arrive as cardels 0, 1 and 0.
    const struct {
        const char* what;
        int planes, rotmin, rotmax;
        bool arboraLimit, ignore, del;
        int cardels;       // the Cardels object's `cardels`
        bool rotateApply;
        bool everyTree;    // all trees converted, not only those in view
    } cases[] = {
        {"one plane", 0, 0, 359, false, false, true, 0, true, true},
        {"two planes", 1, 0, 359, false, false, true, 1, true, true},
        {"plane mode 2 gives one plane", 2, 0, 359, false, false, true, 0, true, true},
        {"equal rotation limits", 0, 40, 40, false, false, true, 0, false, true},
        {"the camera limit kept", 0, 0, 359, true, false, true, 0, true, false},
        {"ignoring the camera limit", 0, 0, 359, true, true, true, 0, true, true},
        {"keeping the Arbora node", 0, 0, 359, true, true, false, 0, true, true},
    };
    // The scene is reset for each row, so CardelsNodes finds only what this row's conversion made.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host::ResetScene();
        INode* forest = LimitedForest(40, c.arboraLimit);
        ArboraBlock(forest, kArboraMainBlock)->SetValue(kArboraPlanes, 0, c.planes);
        ArboraBlock(forest, kArboraTransformBlock)->SetValue(kArboraRotMin, 0, c.rotmin);
        ArboraBlock(forest, kArboraTransformBlock)->SetValue(kArboraRotMax, 0, c.rotmax);
        // Both counts are taken before converting, since the forest may be deleted by it.
        const int all = TreeCount(forest, false), seen = TreeCount(forest, true);
        // If the camera saw all trees or none, the rows with and without the limit could not be
        // told apart.
        ASSERT_LT(seen, all) << "the camera sees a part of the forest";
        ASSERT_GT(seen, 0);
        // The conversion may free the forest, so its serial number is noted while the pointer is
        // still good.
        const uint64_t serial = forest->HostSerial();

        Convert(forest, c.ignore, c.del);

        const auto made = CardelsNodes();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_STREQ(made[0]->GetName(), "Plane");
        ICardelsObject* obj = GetCardelsObject(made[0]);
        // With 40 trees, the row that keeps the limit expects only the seen ones, and the rows
        // that ignore it or have none expect all 40.
        const int expected = c.everyTree ? all : (c.arboraLimit ? seen : all);
        ASSERT_EQ(obj->NumCardels(), expected);
        Object* base = made[0]->GetObjectRef();
        EXPECT_EQ(IntParam(base, "cardels"), c.cardels);
        EXPECT_EQ(IntParam(base, "rotate_apply"), int(c.rotateApply));
        // With a rotation range, the turning is left to the Cardels object and each cardel is
        // stored unturned. With equal limits, as in the 40 to 40 row, rotate_apply is off and each
        // cardel holds a quarter turn instead.
        for (int i = 0; i < obj->NumCardels(); ++i)
            ASSERT_EQ(obj->Cardels()[i].rotation, c.rotateApply ? 0.0f : 1.5707964f) << i;
        // A deleted node can stay alive in the undo history, detached from its parent, so being
        // alive is not enough. IsAlive is asked first, which keeps GetParentNode from being called
        // on a freed node.
        const bool arboraLeft = host::IsAlive(forest, serial) && forest->GetParentNode();
        EXPECT_EQ(arboraLeft, !c.del);
        if (arboraLeft) {
            // Ignoring the limit must not leave it switched off on a forest that is kept.
            EXPECT_EQ(ArboraBlock(forest, kArboraCameraBlock)->GetInt(kArboraCamLimit, 0), int(c.arboraLimit));
        }
        host::PanelCloseUtility();
    }
}

TEST_F(Arb2Card, TheCameraLimitComesBack) {
    // The Arbora object hears of both changes, and its trees are those of
    // its own limit again afterwards.
    INode* forest = LimitedForest(40, true);
    const int seen = TreeCount(forest, true);
    // The forest is kept, so that its limit and trees can be read after the conversion.
    Convert(forest, true, false);
    EXPECT_EQ(ArboraBlock(forest, kArboraCameraBlock)->GetInt(kArboraCamLimit, 0), 1);
    EXPECT_EQ(int(Trees(forest)->Trees(0).size()), seen);
    EXPECT_EQ(GetCardelsObject(CardelsNodes()[0])->NumCardels(), 40);
}

TEST_F(Arb2Card, SettingsReachTheCardelsObject) {
    INode* forest = Forest(5);
    // The value's type selects the SetValue overload, so float parameters need float literals and
    // integer ones plain numbers.
    auto set = [&](BlockID b, ParamID id, auto v) { ArboraBlock(forest, b)->SetValue(id, 0, v); };
    set(kArboraMainBlock, kArboraWidth, 12.0f);
    set(kArboraMainBlock, kArboraHeight, 34.0f);
    set(kArboraMainBlock, kArboraSeed, 4242);
    set(kArboraMainBlock, kArboraAutosize, 1);
    set(kArboraMainBlock, kArboraAutoscale, 150.0f);
    set(kArboraTransformBlock, kArboraRotMax, 200);
    set(kArboraTransformBlock, kArboraRotMin, 10);
    set(kArboraTransformBlock, kArboraScaleXMax, 130);
    set(kArboraTransformBlock, kArboraScaleXMin, 70);
    set(kArboraTransformBlock, kArboraScaleZMax, 140);
    set(kArboraTransformBlock, kArboraScaleZMin, 60);
    set(kArboraTransformBlock, kArboraScaleLock, 1);
    set(kArboraMaterialBlock, kArboraMatMode, 2);
    set(kArboraMaterialBlock, kArboraMatID, 3);
    set(kArboraMaterialBlock, kArboraMatLast, 5);
    set(kArboraMaterialBlock, kArboraMatFirst, 2);
    // The material IDs and their probabilities alternate in the block, hence the step of two. The
    // last pass, k = 5, sets the sixth pair to 15 and 25, which the tables below expect as matpid6
    // and matprob6.
    for (int k = 0; k < 6; ++k) {
        set(kArboraMaterialBlock, ParamID(kArboraMatPid1 + 2 * k), 10 + k);
        set(kArboraMaterialBlock, ParamID(kArboraMatProb1 + 2 * k), float(5 * k));
    }
    set(kArboraMaterialBlock, kArboraTintColor1, Color(1, 0, 0));
    set(kArboraMaterialBlock, kArboraTintColor2, Color(0, 0, 1));
    set(kArboraMaterialBlock, kArboraTintMin, 20.4f);
    set(kArboraMaterialBlock, kArboraTintMax, 60.6f);
    set(kArboraMaterialBlock, kArboraMirror, 1);
    auto* automat = static_cast<Mtl*>(Make("Cardels Material"));
    ArboraBlock(forest, kArboraMainBlock)->SetValue(host::arbora::kAutoMat, 0, automat);

    Convert(forest, false, true);
    Object* c = CardelsNodes().at(0)->GetObjectRef();
    // Not every value is a plain copy: material mode 2 arrives as mattype 1, and the float tints
    // 20.4 and 60.6 arrive rounded as 20 and 61. The entries for cardels and tesselate are
    // expected although this test sets nothing for them.
    const struct {
        const char* name;
        double value;
    } ints[] = {
        {"cardels", 1},   {"tesselate", 0},   {"autosize", 1},    {"rotate_apply", 1}, {"rotmax", 200},
        {"rotmin", 10},   {"scale_apply", 1}, {"scalexmax", 130}, {"scalexmin", 70},   {"scalezmax", 140},
        {"scalezmin", 60}, {"scalelock", 1},  {"seed", 4242},     {"material_apply", 1}, {"mattype", 1},
        {"matn1", 2},     {"matn2", 5},       {"matpid1", 10},    {"matpid6", 15},     {"tintmin", 20},
        {"tintmax", 61},  {"mirror", 1},
    };
    for (const auto& i : ints) EXPECT_EQ(IntParam(c, i.name), int(i.value)) << i.name;
    const struct {
        const char* name;
        float value;
    } floats[] = {{"pvoffset", 50}, {"autoscale", 150}, {"matprob1", 0}, {"matprob6", 25}};
    // Exact comparison works because these are whole numbers, which a float holds without
    // rounding.
    for (const auto& f : floats) EXPECT_EQ(FloatParam(c, f.name), f.value) << f.name;
    ParamID id;
    IParamBlock2* pb = BlockOf(c, "tintcolor2", id);
    EXPECT_EQ(pb->GetColor(id, 0), Color(0, 0, 1));
    pb = BlockOf(c, "automat", id);
    EXPECT_EQ(pb->GetMtl(id, 0), automat);
    ICardelsObject* cardels = GetCardelsObject(CardelsNodes()[0]);
    // Width, height and the single material ID are checked on the cardel itself, not among the
    // object's parameters.
    EXPECT_EQ(cardels->Cardels()[0].width, 12.0f);
    EXPECT_EQ(cardels->Cardels()[0].height, 34.0f);
    EXPECT_EQ(cardels->Cardels()[0].matID, 3);
}

TEST_F(Arb2Card, TheNodeTakesTheArboraNodesPlaceMaterialAndTrees) {
    INode* forest = Forest(25);
    // Turned first, then moved, so the forest ends up at exactly (100, -50, 20). A turn as well as
    // a shift shows up a conversion that carries over only the position.
    Matrix3 tm = RotateZMatrix(0.7f) * TransMatrix({100, -50, 20});
    forest->SetNodeTM(0, tm);
    auto* mtl = static_cast<Mtl*>(Make("Standard"));
    forest->SetMtl(mtl);
    // A copy, taken first because the conversion deletes the forest.
    const std::vector<ArboraTree> trees = Trees(forest)->Trees(0);
    Convert(forest, false, true);
    INode* node = CardelsNodes().at(0);
    EXPECT_EQ(node->GetMtl(), mtl);
    const Matrix3 placed = node->GetNodeTM(0);
    // Rows 0 to 2 are the axes and row 3 is the position.
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(placed.rows[r][k], tm.rows[r][k], 1e-4f);
    ICardelsObject* obj = GetCardelsObject(node);
    ASSERT_EQ(obj->NumCardels(), 25);
    for (int i = 0; i < 25; ++i) {
        // Cardel positions are relative to the object, while the trees' are compared as world
        // positions, so each cardel goes through the object's matrix first. Comparing index by
        // index also requires the trees' order to be kept.
        const Point3 world = obj->Cardels()[i].pos * node->GetObjectTM(0);
        EXPECT_NEAR(world.x, trees[size_t(i)].pos.x, 1e-3f) << i;
        EXPECT_NEAR(world.y, trees[size_t(i)].pos.y, 1e-3f) << i;
        EXPECT_NEAR(world.z, trees[size_t(i)].pos.z, 1e-3f) << i;
        EXPECT_EQ(obj->Cardels()[i].seed, float(trees[size_t(i)].seed)) << i;
    }
}

// A forest without trees is not an error: the node is still made and named, with no cardels in it.
TEST_F(Arb2Card, NoTreesStillGiveAPlacedNamedObject) {
    INode* forest = Forest(0);
    Convert(forest, false, true);
    const auto made = CardelsNodes();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_STREQ(made[0]->GetName(), "Plane");
    EXPECT_EQ(GetCardelsObject(made[0])->NumCardels(), 0);
}

TEST_F(Arb2Card, TwoConversionsGiveTwoNames) {
    INode* forest = Forest(4);
    // The forest is kept, so the pick still holds and a second press converts it again.
    Convert(forest, false, false);
    Press(kConvert);
    const auto made = CardelsNodes();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_STRNE(made[0]->GetName(), made[1]->GetName());
    // The first node gets the bare name and the next one a number.
    EXPECT_STREQ(made[1]->GetName(), "Plane01");
}

TEST_F(Arb2Card, CancellingKeepsWhatWasConverted) {
    INode* forest = LimitedForest(30, true);
    // Must be set before converting. Of the 30 trees, three become cardels before the cancel takes
    // effect.
    host::CancelProgressAfter(3);
    Convert(forest, true, true);
    const auto made = CardelsNodes();
    ASSERT_EQ(made.size(), 1u) << "still created and placed";
    EXPECT_EQ(GetCardelsObject(made[0])->NumCardels(), 3);
    EXPECT_EQ(host::Status().progressTitles.back(), "Converting object");
    EXPECT_EQ(host::Status().lastProgress, -1) << "the progress display is closed";
    // A cancel stops only the copying of trees; the deletion that was ticked still happens.
    EXPECT_EQ(host::FindNode("Arbora01"), nullptr) << "deleted as asked";
}

TEST_F(Arb2Card, WhatIsLeftAlone) {
    const struct {
        const char* what;
        std::vector<const char*> names;  // the Arbora object's name list
        bool pick;
    } cases[] = {
        {"nothing picked", {"Conifer", "Other"}, false},
        {"a list that does not end with Other", {"Other", "Birch"}, true},
        {"an empty list", {}, true},
    };
    // In the first row the name list is acceptable, so only the missing pick can stop the
    // conversion. The other two rows do pick, and there the list is what stops it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host::ResetScene();
        INode* forest = Forest(5);
        IParamBlock2* main = ArboraBlock(forest, kArboraMainBlock);
        // The list must have its length before its entries can be set by index; an empty row
        // leaves it at zero.
        main->SetCount(host::arbora::kNames, int(c.names.size()));
        for (size_t i = 0; i < c.names.size(); ++i) main->SetValue(host::arbora::kNames, 0, c.names[i], int(i));
        OpenUtility("Arbora To Cardels");
        if (c.pick) Pick(kPick, forest);
        // Counted after the pick and just before the press, so a difference can come only from the
        // conversion.
        const size_t before = SceneNodes().size();
        Press(kConvert);
        EXPECT_EQ(SceneNodes().size(), before);
        EXPECT_TRUE(CardelsNodes().empty());
        // A conversion that does nothing must not leave an empty step in the undo history.
        EXPECT_EQ(theHold.NumUndoSteps(), c.pick ? 1 : 0) << "only the pick itself";
        host::PanelCloseUtility();
    }
    // The picked node no longer holds an Arbora object.
    host::ResetScene();
    INode* forest = Forest(5);
    OpenUtility("Arbora To Cardels");
    Pick(kPick, forest);
    // The pick was valid when it was made, and the object is replaced afterwards. The conversion
    // must therefore look at the node's object when the button is pressed, not rely on the check
    // made at picking.
    forest->SetObjectRef(static_cast<Object*>(Make("Plane")));
    Press(kConvert);
    EXPECT_TRUE(CardelsNodes().empty());
}

TEST_F(Arb2Card, UndoTakesTheConversionBackAndRedoRepeatsIt) {
    INode* forest = Forest(6);
    Matrix3 tm = TransMatrix({10, 20, 0});
    forest->SetNodeTM(0, tm);
    Convert(forest, false, true);
    ASSERT_EQ(CardelsNodes().size(), 1u);
    ASSERT_EQ(host::FindNode("Arbora01"), nullptr);
    // Creating the new node and deleting the forest form one step under the utility's name, so the
    // single Undo below takes back both.
    EXPECT_EQ(theHold.UndoName(), "Arbora To Cardels");

    ASSERT_TRUE(theHold.Undo());
    EXPECT_TRUE(CardelsNodes().empty());
    INode* back = host::FindNode("Arbora01");
    // Compares the pointers: undo must put the same node back, not a copy with the same name.
    ASSERT_EQ(back, forest) << "the very node, with its object and place";
    EXPECT_EQ(back->GetNodeTM(0).GetTrans(), Point3(10, 20, 0));
    EXPECT_EQ(Trees(back)->Trees(0).size(), 6u);
    EXPECT_NE(host::PanelText().find("shows \"Arbora01\""), std::string::npos) << "the pick is back too";

    // Redo must delete the forest again as well as bring back the Cardels node.
    ASSERT_TRUE(theHold.Redo());
    EXPECT_EQ(CardelsNodes().size(), 1u);
    EXPECT_EQ(host::FindNode("Arbora01"), nullptr);
    // Forgetting the history lets the deleted node go.
    const uint64_t serial = forest->HostSerial();
    // Until here the history keeps the deleted node alive. After Clear the pointer may dangle, so
    // it is only handed to IsAlive together with the serial number read before.
    theHold.Clear();
    EXPECT_FALSE(host::IsAlive(forest, serial));
}
}  // namespace
