// Picking nodes in the views (pick modes, node buttons) and choosing them by
// name, as a plug-in meets them through the core interface and a script
// drives them as a user would.
#include "hostapp/tests/HostFixture.h"
#include "shared/host/HitByName.h"
#include "shared/host/Object.h"
#include "shared/host/PickMode.h"
#include "shared/host/ViewExp.h"
#include <string>
#include <utility>
#include <vector>

namespace {
// Three nodes across the Top view: a Plane at x -100, a Line through the
// middle, a Plane at x 100; `at(name)` clicks on each.
const char* kScene = R"(
    local a = host.create("Plane"); a.position = {-100, 0, 0}; a.object.width = 40; a.object.length = 40
    local l = host.create("Line")
    host.splines(l, {{points = {{0, -50, 0}, {0, 50, 0}}}})
    local b = host.create("Plane"); b.position = {100, 0, 0}; b.object.width = 40; b.object.length = 40
)";
// Every script runs in a Lua of its own: those that click define at() again.
const std::string kAt = R"(
    function at(name)
        local p = host.getNode(name):worldPosition()
        return host.toScreen(1, {p[1], p[2] + 10, p[3]})
    end
)";

// A pick mode that takes shapes only and writes down what the host asks.
class ShapePick : public PickModeCallback, public PickNodeCallback {
public:
    BOOL HitTest(IObjParam* ip, HWND hWnd, ViewExp*, IPoint2 m, int) override {
        return ip->PickNode(hWnd, m, this) != nullptr;
    }
    BOOL Pick(IObjParam*, ViewExp* vpt) override {
        log.push_back(std::string("pick ") + vpt->GetClosestHit()->GetName());
        return endOnPick;
    }
    BOOL RightClick(IObjParam*, ViewExp*) override {
        log.push_back("right");
        return endOnRight;
    }
    void EnterMode(IObjParam*) override { log.push_back("enter"); }
    void ExitMode(IObjParam*) override { log.push_back("exit"); }
    PickNodeCallback* GetFilter() override { return this; }
    BOOL Filter(INode* n) override { return n->EvalWorldState(0).obj->IsShapeObject(); }

    std::vector<std::string> log;
    BOOL endOnPick = FALSE, endOnRight = TRUE;
};

class Picking : public HostTest {
protected:
    void TearDown() override {
        GetCOREInterface()->ClearPickMode();
        HostTest::TearDown();
    }
    Interface* ip = GetCOREInterface();
};

TEST_F(Picking, PickModeTakesWhatItsFilterAcceptsUntilARightClick) {
    ASSERT_EQ(Run(kScene), "");
    ShapePick pick;
    ip->SetPickMode(&pick);
    ASSERT_EQ(Run(kAt + R"(
        assert(host.pickMode() and host.commandMode() == "pick")
        host.click(1, at("Plane01"))      -- filtered out: nothing picked
        host.click(1, at("Line01"))       -- the shape under the cursor
        host.click(1, 320, 470)           -- empty space
        host.click(1, at("Line01"))
        assert(host.pickMode(), "the mode stays until a right click")
        host.rightClick(1, 320, 240)
        assert(not host.pickMode() and host.commandMode() == "select", host.commandMode())
        host.click(1, at("Line01"))       -- no mode to hear it any more
    )"), "");
    EXPECT_EQ(pick.log, (std::vector<std::string>{"enter", "pick Line01", "pick Line01", "right", "exit"}));
}

TEST_F(Picking, PickModeEndsOnAPickThatSaysSoOrWhenAnotherModeTakesOver) {
    ASSERT_EQ(Run(kScene), "");
    ShapePick once;
    once.endOnPick = TRUE;
    ip->SetPickMode(&once);
    ASSERT_EQ(Run(kAt + R"(host.click(1, at("Line01")); assert(not host.pickMode()))"), "");
    EXPECT_EQ(once.log, (std::vector<std::string>{"enter", "pick Line01", "exit"}));

    // A right click that the mode refuses keeps it; a standard mode chosen
    // by the user ends it; a second pick mode replaces the first.
    ShapePick stubborn, next;
    stubborn.endOnRight = FALSE;
    ip->SetPickMode(&stubborn);
    ASSERT_EQ(Run(R"(host.rightClick(1, 10, 10); assert(host.pickMode())
                     host.commandMode("move"); assert(not host.pickMode()))"), "");
    EXPECT_EQ(stubborn.log, (std::vector<std::string>{"enter", "right", "exit"}));
    ip->SetPickMode(&stubborn);
    ip->SetPickMode(&next);
    EXPECT_EQ(stubborn.log.back(), "exit");
    EXPECT_EQ(next.log, (std::vector<std::string>{"enter"}));
    ip->ClearPickMode();
    EXPECT_EQ(next.log.back(), "exit");
    ASSERT_EQ(Run(R"(assert(host.commandMode() == "move"))"), "");
}

// The select-by-name dialog: the names its filter offers, the script's
// ticks in the order given, names it does not offer left unticked.
class NamePicker : public HitByNameDlgCallback {
public:
    const TCHAR* dialogTitle() override { return "Attach List"; }
    const TCHAR* buttonText() override { return "Attach"; }
    BOOL singleSelect() override { return single; }
    int filter(INode* n) override { return std::string(n->GetName()).rfind("Plane", 0) == 0; }
    void proc(INodeTab& nodes) override {
        for (INode* n : nodes) chosen.push_back(n->GetName());
        ++calls;
    }
    std::vector<std::string> chosen;
    int calls = 0;
    BOOL single = FALSE;
};

TEST_F(Picking, ByNameDialogKeepsTheOrderOfTheTicksAndOffersWhatItsFilterAccepts) {
    ASSERT_EQ(Run(kScene + std::string(R"(
        local c = host.create("Plane")   -- Plane03
        host.answerByName{"Plane03", "Line01", "Plane01"}
    )")), "");
    NamePicker dlg;
    EXPECT_TRUE(ip->DoHitByNameDialog(&dlg));
    EXPECT_EQ(dlg.chosen, (std::vector<std::string>{"Plane03", "Plane01"}));
    ASSERT_EQ(Run(R"(
        local d = host.byNameDialogs()[1]
        assert(d.title == "Attach List" and d.button == "Attach" and d.answer == "Attach")
        assert(table.concat(d.offered, ",") == "Plane01,Plane02,Plane03", table.concat(d.offered, ","))
        assert(table.concat(d.chosen, ",") == "Plane03,Plane01")
        assert(table.concat(d.refused, ",") == "Line01")
        assert(host.status().warnings[1]:find("Line01 left unticked", 1, true), host.status().warnings[1])
        local ok, err = pcall(host.answerByName, {"Nowhere01"})
        assert(not ok and err:find('no node "Nowhere01"', 1, true), err)
        host.answerByName("Cancel")
    )"), "");
    // Cancelled, and then shown with nothing queued (also a cancel): proc is not called.
    NamePicker cancelled;
    EXPECT_FALSE(ip->DoHitByNameDialog(&cancelled));
    EXPECT_FALSE(ip->DoHitByNameDialog(&cancelled));
    EXPECT_EQ(cancelled.calls, 0);
    // A dialog that takes one node ticks the first name only.
    NamePicker single;
    single.single = TRUE;
    ASSERT_EQ(Run(R"(host.answerByName{"Plane02", "Plane01"})"), "");
    EXPECT_TRUE(ip->DoHitByNameDialog(&single));
    EXPECT_EQ(single.chosen, (std::vector<std::string>{"Plane02"}));
    ASSERT_EQ(Run(R"(
        local ds = host.byNameDialogs()
        assert(#ds == 4 and ds[2].answer == "Cancel" and ds[3].answer == "Cancel")
        assert(table.concat(ds[4].refused, ",") == "Plane01")
    )"), "");
}

// A node parameter's button picks in the views: pressed in while picking,
// one click sets the parameter (one undo step), a right click backs out.
TEST_F(Picking, NodeButtonPicksTheParameterInTheViews) {
    ASSERT_EQ(Run(kScene + kAt + std::string(R"(
        local n = host.create("Test Box")
        host.edit(n)
        host.press(1007)
        assert(host.pickMode() and host.panel():find('1007 button "Pick Target" = picking', 1, true), host.panel())
        host.click(1, at("Plane02"))
        assert(not host.pickMode() and n.object.target == host.getNode("Plane02"))
        assert(host.panel():find('1007 button "Pick Target" shows "Plane02"\n', 1, true), host.panel())
        host.press(1007)
        host.rightClick(1, 320, 240)
        assert(not host.pickMode() and n.object.target == host.getNode("Plane02"))
        assert(host.undo() and n.object.target == nil)
        host.press(1007); host.press(1007)   -- pressed again: backs out
        assert(not host.pickMode())
    )")), "");
}
}  // namespace
