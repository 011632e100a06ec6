/*
 * Checks which objects and modifiers are told that a render begins or ends, in what order, and
 * that sharing between nodes does not make one hear it twice. Listeners add their name and the
 * time to the shared gHeard, and most checks compare that log as a whole, so order and repeats
 * both count. The log outlives a test, so the fixture clears it before each one.
 */
#include "hostapp/scene/SceneRender.h"
#include "hostapp/tests/HostFixture.h"
#include "shared/host/DerivedObject.h"
#include "shared/host/Modifier.h"
#include <functional>
#include <vector>

namespace {
// Objects and modifiers that write down the render brackets they hear.
std::vector<std::string> gHeard;

template <typename Base>
class Listener : public Base {
public:
    explicit Listener(std::string name) : name_(std::move(name)) {}
    // The explicit this-> is needed because the method comes from a base that depends on the
    // template parameter.
    ~Listener() override { this->DeleteAllRefs(); }
    int RenderBegin(TimeValue t, ULONG) override {
        gHeard.push_back(name_ + " begin " + std::to_string(t));
        // The hook runs after the line is written, so a listener that changes the scene from it is
        // already in the log.
        if (onBegin) onBegin();
        return 0;
    }
    int RenderEnd(TimeValue t) override {
        gHeard.push_back(name_ + " end " + std::to_string(t));
        return 0;
    }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    std::function<void()> onBegin;

private:
    std::string name_;
};

class ListeningObject : public Listener<GeomObject> {
public:
    using Listener::Listener;
    ObjectState Eval(TimeValue) override { return ObjectState(this); }
};

template <typename Base>
class ListeningModifier : public Listener<Base> {
public:
    using Listener<Base>::Listener;
    // Empty channel masks and a ModifyObject that does nothing keep these modifiers out of the
    // geometry; they are there to be told of renders.
    ChannelMask ChannelsUsed() override { return 0; }
    ChannelMask ChannelsChanged() override { return 0; }
    void ModifyObject(TimeValue, ModContext&, ObjectState*, INode*) override {}
    Class_ID InputType() override { return defObjectClassID; }
};

class RenderWalkTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        gHeard.clear();
    }
};

TEST_F(RenderWalkTest, EveryObjectAndModifierHearsTheBracketsOnce) {
    // A stack with two modifiers and a world-space modifier; a second node
    // instancing the same base object and world-space modifier; a third node.
    auto* box = new ListeningObject("box");
    IDerivedObject* stack = CreateDerivedObject(box);
    stack->AddModifier(new ListeningModifier<Modifier>("bend"));
    stack->AddModifier(new ListeningModifier<Modifier>("twist"));  // above bend
    auto* wave = new ListeningModifier<WSModifier>("wave");
    INode* a = GetCOREInterface()->CreateObjectNode(stack);
    a->AddWSModifier(wave);
    // This node holds box without the stack and shares wave with the first. Both are reached
    // through the first node already, so it adds no line to the log.
    INode* b = GetCOREInterface()->CreateObjectNode(box);
    b->AddWSModifier(wave);
    GetCOREInterface()->CreateObjectNode(new ListeningObject("plane"));

    EXPECT_EQ(Run("host.renderBegin(3)"), "");
    const std::string t3 = std::to_string(Frame(3));
    EXPECT_EQ(gHeard, (std::vector<std::string>{"box begin " + t3, "bend begin " + t3, "twist begin " + t3,
                                                "wave begin " + t3, "plane begin " + t3}));
    gHeard.clear();
    // Ends at another frame than the begin, to show that the time passed here is the one handed
    // on.
    host::SceneRenderEnd(Frame(7));
    const std::string t7 = std::to_string(Frame(7));
    EXPECT_EQ(gHeard, (std::vector<std::string>{"box end " + t7, "bend end " + t7, "twist end " + t7,
                                                "wave end " + t7, "plane end " + t7}));
    gHeard.clear();
    EXPECT_EQ(Run("host.renderEnd()"), "");  // at the current time
    EXPECT_EQ(gHeard.front(), "box end 0");
}

TEST_F(RenderWalkTest, WhatAHandlerDeletesIsNotToldAnyMore) {
    auto* first = new ListeningObject("first");
    GetCOREInterface()->CreateObjectNode(first);
    INode* doomed = GetCOREInterface()->CreateObjectNode(new ListeningObject("doomed"));
    // The first node is reached before the doomed one, so the deletion happens in the middle of
    // the walk, which must then leave out a node it has not come to yet.
    first->onBegin = [doomed] { host::DeleteNode(doomed); };
    host::SceneRenderBegin(0);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"first begin 0"}));
}
}  // namespace
