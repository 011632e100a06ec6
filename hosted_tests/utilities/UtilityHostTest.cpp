/*
 * Shared helpers that let the tests drive the Utilities panel by control number and read an
 * object's parameters by name. A test opens a utility, then sends it picks, ticks, numbers and
 * button presses, and each of these goes to the panel as a PanelValue or a press. A refusal
 * becomes a test failure that carries the panel's error text, except in PickRefusal, which returns
 * that text.
 */
#include "UtilityHostTest.h"
#include "hostapp/builtins/arbora/ArboraParams.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/scene/Scene.h"
#include "hostapp/ui/Panel.h"
#include "hostapp/ui/UtilityPanel.h"

// Relies on Create giving back the object that holds the lasting settings. A class that is not
// found is skipped without a failure.
void UtilityTest::SetUp() {
    HostTest::SetUp();
    for (const char* name : {"Arbora To Cardels", "Arbora Camera"})
        if (ClassDesc* cd = host::FindClassByName(name))
            if (IParamBlock2* pb = static_cast<Animatable*>(cd->Create(FALSE))->GetParamBlock(0)) pb->Reset();
}

INode* UtilityTest::Forest(int count, float side) {
    INode* n = MakeNode("Arbora");
    IParamBlock2* main = ArboraBlock(n, kArboraMainBlock);
    main->SetValue(host::arbora::kCount, 0, count);
    main->SetValue(host::arbora::kAreaWidth, 0, side);
    main->SetValue(host::arbora::kAreaLength, 0, side);
    return n;
}

// Searches the blocks in index order and takes the first match. The id is written only on success;
// on a miss the test is marked failed and null comes back, so callers must check before using the
// block.
IParamBlock2* UtilityTest::BlockOf(Animatable* a, const char* name, ParamID& id) {
    for (int b = 0; b < a->NumParamBlocks(); ++b) {
        IParamBlock2* pb = a->GetParamBlock(b);
        if (ParamDef* d = pb && pb->GetDesc() ? pb->GetDesc()->GetParamDefByName(name) : nullptr) {
            id = d->ID;
            return pb;
        }
    }
    ADD_FAILURE() << "no parameter " << name;
    return nullptr;
}

// Returns -1 for a missing parameter, after BlockOf has already recorded the failure.
int UtilityTest::IntParam(Animatable* a, const char* name) {
    ParamID id = 0;
    IParamBlock2* pb = BlockOf(a, name, id);
    return pb ? pb->GetInt(id, GetCOREInterface()->GetTime()) : -1;
}

float UtilityTest::FloatParam(Animatable* a, const char* name) {
    ParamID id = 0;
    IParamBlock2* pb = BlockOf(a, name, id);
    return pb ? pb->GetFloat(id, GetCOREInterface()->GetTime()) : -1.0f;
}

// The ASSERT leaves only this helper, so the calling test carries on after a failure.
void UtilityTest::OpenUtility(const char* name) {
    std::string error;
    ASSERT_TRUE(host::PanelOpenUtility(host::FindClassByName(name), error)) << error;
}

void UtilityTest::Press(int id) {
    std::string error;
    EXPECT_TRUE(host::PanelPress(id, error)) << error;
}

void UtilityTest::Tick(int id, bool on) {
    host::PanelValue v;
    v.kind = host::PanelValue::Boolean;
    v.boolean = on;
    std::string error;
    EXPECT_TRUE(host::PanelSetControl(id, v, error)) << error;
}

// A null target is sent as an empty value, not as a Target holding null.
std::string UtilityTest::PickRefusal(int id, ReferenceTarget* target) {
    host::PanelValue v;
    v.kind = target ? host::PanelValue::Target : host::PanelValue::None;
    v.target = target;
    std::string error;
    return host::PanelSetControl(id, v, error) ? std::string() : error;
}

void UtilityTest::Pick(int id, ReferenceTarget* target) { EXPECT_EQ(PickRefusal(id, target), ""); }

void UtilityTest::Spin(int id, double value) {
    host::PanelValue v;
    v.kind = host::PanelValue::Number;
    v.number = value;
    std::string error;
    EXPECT_TRUE(host::PanelSetControl(id, v, error)) << error;
}

std::vector<INode*> UtilityTest::SceneNodes() {
    std::vector<INode*> nodes;
    host::ForEachNode([&](INode* n) { nodes.push_back(n); });
    return nodes;
}
