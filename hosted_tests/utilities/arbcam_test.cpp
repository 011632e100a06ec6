// The "Arbora Camera" utility inside the host: its library, its page in the
// Utilities panel, and updates started from it as a user would.
#include "UtilityHostTest.h"
#include "hostapp/builtins/arbora/ArboraParams.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/scene/Scene.h"
#include "hostapp/ui/Panel.h"
#include "hostapp/ui/UtilityPanel.h"
#include "shared/host/DerivedObject.h"
#include "shared/host/Hold.h"
#include "shared/host/Modifier.h"
#include "shared/host/TriObject.h"
#include <utility>

namespace {
// The numbers are the ids in the page's text listing. 1002 to 1005 are the arrow boxes that decide
// whether a value is passed on; 1006, 1011, 1014 and 1016 hold the values. A spinner is addressed
// by the first of its two ids, as 1016 in "1016/1018".
enum {
    kUpdate = 1001,
    kUpdLimit = 1002,
    kUpdWidth = 1003,
    kUpdFar = 1004,
    kUpdLook = 1005,
    kLook = 1006,
    kLimit = 1011,
    kFarEdit = 1014,
    kWidthEdit = 1016,
    kPick = 1020,
};

// Records, per Arbora camera block it listens to, the parameters written.
class WriteLog : public ReferenceMaker {
public:
    // The log is held by reference and must outlive this object. ReplaceReference registers the
    // dependency, without which no change message would arrive.
    WriteLog(std::vector<std::pair<int, int>>& log, int who, IParamBlock2* pb) : log_(log), who_(who) {
        ReplaceReference(0, pb);
    }
    // Gives up the reference first, so the block does not go on notifying a destroyed listener.
    ~WriteLog() override { DeleteAllRefs(); }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return pb_; }
    void SetReference(int, RefTargetHandle t) override { pb_ = static_cast<IParamBlock2*>(t); }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage msg) override {
        // A negative id means the change belongs to no single parameter, so it is not logged.
        if (msg == REFMSG_CHANGE && pb_ && pb_->LastNotifyParamID() >= 0) log_.emplace_back(who_, pb_->LastNotifyParamID());
        return REF_SUCCEED;
    }

private:
    std::vector<std::pair<int, int>>& log_;
    int who_;
    IParamBlock2* pb_ = nullptr;
};

// A modifier that turns whatever it gets into a plain mesh.
class ToMesh : public Modifier {
public:
    ChannelMask ChannelsUsed() override { return GEOM_CHANNEL; }
    ChannelMask ChannelsChanged() override { return GEOM_CHANNEL; }
    // The pipeline converts an object to the input type before it calls ModifyObject. Asking for a
    // TriObject is therefore enough to turn an Arbora into a mesh, and ModifyObject can stay
    // empty.
    Class_ID InputType() override { return triObjectClassID; }
    void ModifyObject(TimeValue, ModContext&, ObjectState*, INode*) override {}
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
};

class Arbcam : public UtilityTest {
protected:
    INode* Camera() {
        INode* cam = MakeNode("Free Camera");
        // A camera looks down its own -Z; a quarter turn about X points that along +Y, from y =
        // -300 across the origin. The rotation must come first: after the translation it would
        // carry the position to (0, -50, -300).
        Matrix3 tm = RotateXMatrix(1.5707964f) * TransMatrix({0, -300, 50});
        cam->SetNodeTM(0, tm);
        return cam;
    }
    static IParamBlock2* Cam(INode* forest) { return ArboraBlock(forest, kArboraCameraBlock); }
};

TEST_F(Arbcam, ItsPageInTheUtilitiesPanel) {
    OpenUtility("Arbora Camera");
    const std::string p = host::PanelText();
    // Each piece is searched for by itself, so their order is not checked. A closing line break
    // pins the end of a value: "= 15\n" does not match 150.
    for (const char* line :
         {"utility Arbora Camera\n", "rollup \"Parameters\" open\n", "1008 static \"Arbora Camera 2.4\"",
          "1020 button \"Pick\"", "1002 checkbox \"-->\" = off", "1011 checkbox \"Limit to visibility\" = off",
          "1005 checkbox \"-->\" = off", "1006 checkbox \"Trees facing the camera\" = on",
          "1003 checkbox \"-->\" = off", "1016/1018 spinner \"Expand\" = 15\n", "1004 checkbox \"-->\" = off",
          "1014/1015 spinner \"Far clipping plane\" = 100000\n", "1001 button \"Update\""})
        EXPECT_NE(p.find(line), std::string::npos) << line << "\n" << p;
    EXPECT_EQ(p.find("\"About\""), std::string::npos);
    // Cameras only, named as the user knows them.
    INode* forest = Forest(1);
    EXPECT_EQ(PickRefusal(kPick, forest), "control 1020 refused the value: accepts only cameras; node " +
                                              std::string(forest->GetName()) + " holds an Arbora (a geometric object)");
}

TEST_F(Arbcam, WhatTheBoxesPassOn) {
    // The first row passes on nothing but the camera, the next four open one box each and the last
    // opens all, so a value that leaks through the wrong box shows up in a single-box row.
    const struct {
        const char* what;
        bool limit, look, width, far;
    } cases[] = {
        {"all boxes clear: the camera alone", false, false, false, false},
        {"the limit", true, false, false, false},
        {"facing", false, true, false, false},
        {"the expansion", false, false, true, false},
        {"the far distance", false, false, false, true},
        {"everything", true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from an empty scene keeps the count in the prompt at the two forests of this
        // round.
        host::ResetScene();
        INode* a = Forest(10);
        INode* b = Forest(10);
        // The opposite of what the page will say, so that a facing value passed on can be told
        // from one left alone.
        for (INode* f : {a, b}) Cam(f)->SetValue(kArboraCamLook, 0, 1);
        INode* cam = Camera();
        OpenUtility("Arbora Camera");
        Pick(kPick, cam);
        // Every control is set in each round because the utility is one process-wide instance. The
        // values differ from what the objects hold: 40 against 15, 777 against 100000.
        Tick(kLimit, true);
        Tick(kLook, false);
        Spin(kWidthEdit, 40);
        Spin(kFarEdit, 777);
        Tick(kUpdLimit, c.limit);
        Tick(kUpdLook, c.look);
        Tick(kUpdWidth, c.width);
        Tick(kUpdFar, c.far);
        Press(kUpdate);
        for (INode* f : {a, b}) {
            IParamBlock2* pb = Cam(f);
            EXPECT_EQ(pb->GetINode(kArboraCamera, 0), cam);
            EXPECT_EQ(pb->GetInt(kArboraCamLimit, 0), c.limit ? 1 : 0);
            EXPECT_EQ(pb->GetInt(kArboraCamLook, 0), c.look ? 0 : 1) << "facing is off on the page";
            EXPECT_EQ(pb->GetFloat(kArboraCamWidth, 0), c.width ? 40.0f : 15.0f);
            EXPECT_EQ(pb->GetFloat(kArboraCamFar, 0), c.far ? 777.0f : 100000.0f);
            // The far distance is parameter 4 in the utility's own block but 5 in the object's.
            // Copying by equal ids would put 777 here.
            EXPECT_EQ(pb->GetFloat(host::arbora::kCamBackOffset, 0), 0.0f) << "parameter 4 is not the far distance";
        }
        EXPECT_EQ(host::Status().tempPrompts.back(), "2 Arbora objects updated.");
        host::PanelCloseUtility();
    }
}

TEST_F(Arbcam, ValuesAsTheArboraObjectKeepsThem) {
    INode* forest = Forest(10);
    Cam(forest)->SetValue(kArboraCamLook, 0, 0);
    OpenUtility("Arbora Camera");
    Pick(kPick, Camera());
    Tick(kUpdWidth, true);
    Tick(kUpdLook, true);
    Tick(kLook, true);
    Press(kUpdate);
    // The expansion is an integer on the page and a float in the object.
    EXPECT_EQ(Cam(forest)->GetParamDef(kArboraCamWidth).type, TYPE_FLOAT);
    // The integer must be converted, not stored bit for bit: the bits of 15 read as a float give
    // about 2.1e-44.
    EXPECT_EQ(Cam(forest)->GetFloat(kArboraCamWidth, 0), 15.0f);
    EXPECT_EQ(Cam(forest)->GetInt(kArboraCamLook, 0), 1);
}

TEST_F(Arbcam, ChildrenFirstAndTheWriteOrder) {
    INode* parent = Forest(5);
    INode* child = Forest(5);
    INode* other = Forest(5);
    parent->AttachChild(child);
    std::vector<std::pair<int, int>> log;
    WriteLog a(log, 0, Cam(parent)), b(log, 1, Cam(child)), c(log, 2, Cam(other));
    OpenUtility("Arbora Camera");
    Pick(kPick, Camera());
    for (int id : {kUpdLimit, kUpdLook, kUpdWidth, kUpdFar}) Tick(id, true);
    // Drops what the setup may have logged, so the first entry comes from the update.
    log.clear();
    Press(kUpdate);
    // Pairs of listener and parameter: {1, 5} is the far distance written to the child. All five
    // parameters of one object are written before the next object's turn, and the child precedes
    // its parent.
    const std::vector<std::pair<int, int>> expected = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 5},
                                                       {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 5},
                                                       {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 5}};
    // Later notifications are allowed, so only the first 15 entries are compared; this check also
    // keeps the range below inside the log.
    ASSERT_GE(log.size(), expected.size());
    const std::vector<std::pair<int, int>> first(log.begin(), log.begin() + long(expected.size()));
    EXPECT_EQ(first, expected);
}

TEST_F(Arbcam, ANodeTurnedIntoAnotherKindIsLeftOut) {
    INode* plain = Forest(5);
    INode* meshed = Forest(5);
    // The Arbora stays at the base of the stack, so its camera block can still be read after the
    // node evaluates to a mesh.
    IDerivedObject* stack = CreateDerivedObject(meshed->GetObjectRef());
    meshed->SetObjectRef(stack);
    stack->AddModifier(new ToMesh);
    // Without this the test would prove nothing, as the node would still count as an Arbora.
    ASSERT_NE(meshed->EvalWorldState(0).obj->ClassID(), ARBORA_CLASS_ID);
    INode* cam = Camera();
    OpenUtility("Arbora Camera");
    Pick(kPick, cam);
    Press(kUpdate);
    EXPECT_EQ(Cam(plain)->GetINode(kArboraCamera, 0), cam);
    EXPECT_EQ(Cam(meshed)->GetINode(kArboraCamera, 0), nullptr);
    EXPECT_EQ(host::Status().tempPrompts.back(), "1 Arbora objects updated.");
}

TEST_F(Arbcam, PromptsCountAndNoUndo) {
    OpenUtility("Arbora Camera");
    // Without a camera nothing happens.
    Press(kUpdate);
    EXPECT_TRUE(host::Status().tempPrompts.empty());
    INode* cam = Camera();
    Pick(kPick, cam);
    // Taken after the pick, so that a step made by picking is not charged to the update.
    const int steps = theHold.NumUndoSteps();
    const int redraws = host::Status().redraws;
    Press(kUpdate);
    ASSERT_EQ(host::Status().tempPrompts.size(), 1u);
    EXPECT_EQ(host::Status().tempPrompts[0], "0 Arbora objects updated.");
    EXPECT_EQ(host::Status().tempPromptTimes[0], 5000);
    EXPECT_TRUE(host::Status().prompts.empty()) << "the search prompt was popped";
    EXPECT_GT(host::Status().redraws, redraws);
    INode* forest = Forest(40);
    Press(kUpdate);
    EXPECT_EQ(host::Status().tempPrompts.back(), "1 Arbora objects updated.");
    EXPECT_EQ(theHold.NumUndoSteps(), steps) << "an update makes no undo record";
    // The forest follows the camera at once: with the limit passed on it
    // keeps only what the camera sees.
    const size_t all = Trees(forest)->Trees(0).size();
    // Both boxes are needed: the first sets the limit on the page, the second lets it reach the
    // object. The tree count was taken with the camera already passed on, so the drop comes from
    // the limit alone.
    Tick(kLimit, true);
    Tick(kUpdLimit, true);
    Press(kUpdate);
    EXPECT_LT(Trees(forest)->Trees(0).size(), all);
}
}  // namespace
