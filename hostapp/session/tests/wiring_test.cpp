// What start-up wires: every service a lower part reaches of a higher one,
// and every part's handlers of a reset. A part left out of WireParts would
// leave the core interface answering as a host without it, quietly.
#include "hostapp/session/Wiring.h"
#include "hostapp/builtins/Builtins.h"
#include "hostapp/editing/HitByNameDialog.h"
#include "hostapp/editing/PickModes.h"
#include "hostapp/editing/Selection.h"
#include "hostapp/render/RenderEnvironment.h"
#include "hostapp/render/RenderWith.h"
#include "hostapp/tests/HostFixture.h"
#include "hostapp/ui/Panel.h"
#include "hostapp/views/Viewports.h"
#include "shared/host/PickMode.h"
#include <functional>

namespace {
using Wiring = HostTest;

class CountingPick : public PickModeCallback {
public:
    BOOL HitTest(IObjParam*, HWND, ViewExp*, IPoint2, int) override { return FALSE; }
    BOOL Pick(IObjParam*, ViewExp*) override { return FALSE; }
    void ExitMode(IObjParam*) override { ++exits; }
    int exits = 0;
};

TEST_F(Wiring, TheCoreInterfaceReachesEveryPart) {
    Interface* ip = GetCOREInterface();
    struct Case {
        const char* part;
        std::function<bool()> reached;
    };
    const Case cases[] = {
        {"scene", [&] { return ip->GetRootNode() != nullptr && ip->CreateObjectNode(nullptr) != nullptr; }},
        {"views",
         [&] {
             ViewExp* active = ip->GetActiveViewport();
             return active && ip->GetViewport(active->GetHWnd()) == active;
         }},
        {"editing", [&] { return ip->GetCommandMode() != nullptr && ip->GetCommandStackSize() == 1; }},
        {"ui", [&] { return ip->AddRollupPage(host::HostModule(), 0, nullptr, "wired", 0, 0, 0) != nullptr; }},
        // The shader renderer refuses shadow maps before it looks at the
        // scene; a renderer not installed would be unknown instead.
        {"mray",
         [&] {
             host::RenderSettings s;
             s.renderer = "mental ray";
             s.shadowMaps = "maps";
             Image image;
             std::string error;
             return !host::RenderWith(s, image, error) && error.find("traces its shadows") != std::string::npos;
         }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.reached()) << c.part;
}

TEST_F(Wiring, AResetReachesEveryPartThatKeepsSceneState) {
    INode* node = MakeNode("Plane");
    ASSERT_NE(node, nullptr);
    host::Environment().ambient = Color(1, 0, 0);
    host::SetActiveViewport(0);
    host::SelectNode(node, true);
    host::QueueByNameAnswer({});
    CountingPick pick;
    host::SetPickMode(&pick);
    host::PanelEdit(node->GetObjectRef());

    // Wiring again, as a second start-up does, leaves the wiring as it was.
    host::WireParts();
    host::ResetScene();

    EXPECT_EQ(host::Environment().ambient, host::RenderEnvironment{}.ambient);
    EXPECT_EQ(host::ActiveViewport(), 3);
    EXPECT_TRUE(host::SelectedNodes().empty());
    EXPECT_EQ(host::ActivePickMode(), nullptr);
    EXPECT_EQ(pick.exits, 1);
    EXPECT_EQ(host::PanelEdited(), nullptr);
    // The queued answer went with the reset: the next dialog is cancelled.
    HitByNameDlgCallback dialog;
    EXPECT_FALSE(GetCOREInterface()->DoHitByNameDialog(&dialog));
}
}  // namespace
