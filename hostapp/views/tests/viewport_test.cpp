/*
 * Checks which node each view looks through, and which view is active, when these are changed from
 * scripts, from C++ and by deleting nodes. The fixture counts viewport change notifications, so
 * the tests also pin down when one is sent: for a real change of the active view, not for setting
 * the same value again or for a change in another view. Scripts number the views from 1 to 4,
 * while the C++ calls count from 0, so script view 4 is index 3.
 */
#include "hostapp/tests/HostFixture.h"
#include "hostapp/views/Viewports.h"
#include "shared/host/Notify.h"
#include "shared/host/ViewExp.h"

namespace {
class ViewportTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The callback gets a pointer to this fixture's counter, so TearDown has to unregister the
        // same function and pointer pair before the fixture goes away.
        RegisterNotification(Count, &changes, NOTIFY_VIEWPORT_CHANGE);
    }
    void TearDown() override {
        UnRegisterNotification(Count, &changes);
        HostTest::TearDown();
    }
    static void Count(void* param, NotifyInfo*) { ++*static_cast<int*>(param); }

    // What the active view looks through, as a plug-in asks for it.
    static INode* ActiveCamera() {
        Interface* ip = GetCOREInterface();
        ViewExp* vpt = ip->GetActiveViewport();
        INode* cam = vpt ? vpt->GetViewCamera() : nullptr;
        // The node is read before the viewport is given back, so nothing is asked of the viewport
        // after its release.
        ip->ReleaseViewport(vpt);
        return cam;
    }
    int changes = 0;
};

TEST_F(ViewportTest, TheActiveViewLooksThroughANodeFromScripts) {
    ViewExp* vpt = GetCOREInterface()->GetActiveViewport();
    ASSERT_NE(vpt, nullptr);
    EXPECT_EQ(vpt->GetViewType(), VIEW_PERSP_USER);
    EXPECT_EQ(ActiveCamera(), nullptr);

    INode* cam = MakeNode("Test Box");  // any node will do; cameras are checked by their users
    // Run returns the script's error text, so an empty string means that the asserts inside the
    // script held as well.
    EXPECT_EQ(Run(R"(
        assert(host.activeCamera == nil and host.activeViewport == 4)
        local cam = host.getNode("TestBox01")
        host.activeCamera = cam
        assert(host.activeCamera == cam)
        host.activeCamera = cam  -- no change, no notification
    )"), "");
    EXPECT_EQ(ActiveCamera(), cam);
    EXPECT_EQ(vpt->GetViewType(), VIEW_CAMERA);
    EXPECT_TRUE(vpt->IsPerspView());
    EXPECT_EQ(changes, 1);

    EXPECT_EQ(Run("host.activeCamera = nil"), "");
    EXPECT_EQ(ActiveCamera(), nullptr);
    EXPECT_EQ(vpt->GetViewType(), VIEW_PERSP_USER);
    EXPECT_EQ(changes, 2);
}

TEST_F(ViewportTest, SwitchingViewsTellsOfTheChange) {
    INode* a = MakeNode("Test Box");
    INode* b = MakeNode("Test Box");
    EXPECT_EQ(Run(R"(
        host.activeViewport = 1
        host.activeCamera = host.getNode("TestBox01")
        host.activeViewport = 2
        assert(host.activeCamera == nil)
        host.activeCamera = host.getNode("TestBox02")
        host.activeViewport = 1
    )"), "");
    EXPECT_EQ(ActiveCamera(), a);
    // Index 1 is the script's view 2, which keeps its node after the switch away from it. Index 2
    // is the script's view 3, which the script left alone and which still shows its standard Left
    // view.
    EXPECT_EQ(host::GetViewport(1)->GetViewCamera(), b);
    EXPECT_EQ(host::GetViewport(2)->GetViewType(), VIEW_LEFT);
    EXPECT_FALSE(host::GetViewport(2)->IsPerspView());
    // In order: switch to view 1, camera a, switch to view 2, camera b, switch back to view 1.
    EXPECT_EQ(changes, 5);  // every switch and every camera change of the active view
    EXPECT_EQ(Run("host.activeViewport = 1"), "");
    EXPECT_EQ(changes, 5);
}

TEST_F(ViewportTest, ADeletedNodeLeavesItsViews) {
    INode* shown = MakeNode("Test Box");
    INode* other = MakeNode("Test Box");
    host::SetViewportCamera(0, other);
    host::SetViewportCamera(host::ActiveViewport(), shown);
    // Setting the active view's node above has already notified, so the count starts again for the
    // deletions.
    changes = 0;
    host::DeleteNode(other);  // a view that is not active: no notification
    EXPECT_EQ(host::GetViewport(0)->GetViewCamera(), nullptr);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Run("host.getNode('TestBox01'):delete()"), "");
    EXPECT_EQ(ActiveCamera(), nullptr);
    EXPECT_EQ(changes, 1);

    host::SetViewportCamera(host::ActiveViewport(), MakeNode("Test Box"));
    // Leaves the Perspective view with a node and another view active, so that the reset has both
    // to undo.
    host::SetActiveViewport(0);
    host::ResetScene();  // a new scene starts on the Perspective view, through no node
    EXPECT_EQ(host::ActiveViewport(), 3);
    EXPECT_EQ(ActiveCamera(), nullptr);
}

TEST_F(ViewportTest, ScriptErrorsNameTheField) {
    struct Case {
        const char* code;
        const char* message;
    } cases[] = {
        {"host.activeCamera = 5", "host.activeCamera expects"},
        {"host.activeCamera = host.new('Test Lift')", "host.activeCamera expects a node"},
        {"host.activeViewport = 5", "host.activeViewport expects a view number from 1 to 4, got 5"},
        {"host.activeViewport = 'top'", "host.activeViewport expects"},
    };
    for (const Case& c : cases) {
        std::string err = Run(c.code);
        EXPECT_NE(err.find(c.message), std::string::npos) << c.code << "\n  gave: " << err;
    }
    // A refused value must leave the views as they were, so no case may notify.
    EXPECT_EQ(changes, 0);
}
}  // namespace
