/*
 * Drives the panel as a script or plug-in would and checks what it shows and what reaches the
 * parameter block. Most steps are Lua chunks given to Run, whose empty answer means the chunk ran
 * without an error; a failed Lua assert appears in the string instead. The tests create their own
 * Test Box and refer to fixed names such as TestBox01, so they depend on starting with no box of
 * that name in the scene.
 */
#include "hostapp/script/LuaHost.h"
#include "hostapp/tests/HostFixture.h"
#include "hostapp/ui/Panel.h"

namespace {
using PanelTest = HostTest;

// An edit field and its spinner are reported as one line, as in 1001/1002. Control 1016 shows no
// parameter, so its value is "---" until something sets it.
TEST_F(PanelTest, RollupsAreBuiltFromTheBlockAndItsDialog) {
    ASSERT_EQ(Run(R"(
        local n = host.create("Test Box")
        n.object.size = 12.5
        host.edit(n)
    )"), "");
    const std::string text = host::PanelText();
    // Lines are searched for one by one, so neither their order nor additional lines affect the
    // result.
    for (const char* line : {
             "editing Test Box\n",
             "rollup \"Parameters\" open\n",
             "  1001/1002 spinner \"Size:\" = 12.5\n",
             "  1003/1004 spinner \"Segments:\" = 1\n",
             "  1005 checkbox \"Flag it\" = off\n",
             "  1006 swatch \"Tint\" = (1, 0.5, 0.25)\n",
             "  1007 button \"Pick Target\"\n",
             "  1008 button \"None\"\n",
             "  1009 radio \"Mode A\" = on\n",
             "  1010 radio \"Mode B\" = off\n",
             "  1011 button \"Press Me\" (disabled)\n",
             "  1015/1016 spinner \"Free:\" = ---\n",
             "rollup \"About\" rolled up\n",
             "  1017 static \"Test Box 2.4\"\n",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;
}

TEST_F(PanelTest, ControlsActAsAUserWouldAndWriteThroughToTheBlock) {
    // The log shows which actions reach the dialog procedure: "init;" is followed directly by
    // command 1005, so the refused press of 1011 sent nothing. Setting 1001 to 2000 is logged as
    // "spinner 1002 1000", with the spinner half's ID and the clamped value. The last change to
    // the block is segs going from 4 to 9, which is why one undo brings back 4.
    EXPECT_EQ(Run(R"(
        local n = host.create("Test Box")
        local o = n.object
        host.edit(n)
        local ok, err = pcall(host.press, 1011)
        assert(not ok and err:find("control 1011 is disabled"), err)
        host.press(1005)                      -- the flag enables "Press Me"
        assert(o.flag == true)
        host.press(1011); host.press(1011)
        assert(o.testops.count() == 2)
        host.setControl(1001, 2000)           -- clamped to the range
        assert(o.size == 1000)
        host.setControl(1003, 4)
        assert(o.segs == 4)
        ok, err = pcall(host.setControl, 1003, 2.5)
        assert(not ok and err:find("expects an integer"), err)
        host.press(1010)
        assert(o.mode == 1)
        host.setControl(1006, {0, 0, 1})
        local t = o.tint; assert(t[3] == 1 and t[1] == 0)
        local other = host.create("Test Box")
        host.setControl(1007, other)
        assert(o.target == other)
        assert(host.panel():find('1007 button "Pick Target" shows "TestBox02"', 1, true), host.panel())
        host.setControl(1016, 7)              -- a spinner that is no parameter
        assert(host.panel():find('1015/1016 spinner "Free:" = 7', 1, true))
        o.segs = 9                            -- the block's change shows in the panel
        assert(host.panel():find('1003/1004 spinner "Segments:" = 9', 1, true))
        local log = o.testops.log()
        assert(log:find("init;command 1005;command 1011;command 1011;spinner 1002 1000;spinner 1004 4;", 1, true), log)
        assert(log:find("spinner 1016 7;", 1, true), log)
        assert(host.undo() and o.segs == 4)
    )"), "");
}

TEST_F(PanelTest, ClosingAndDeletingEndTheEditing) {
    // "About" starts rolled up, so its control refuses a press. The panel must become empty both
    // when editing ends and when the edited node is deleted. The lift comes from host.new rather
    // than host.create, so it is edited directly as an object. In the Lua pattern, %- stands for a
    // plain hyphen.
    EXPECT_EQ(Run(R"(
        local n = host.create("Test Box")
        local o = n.object
        host.edit(n)
        local ok, err = pcall(host.press, 1017)
        assert(not ok and err:find("rolled%-up rollup \"About\""), err)
        host.rollup("About", true)
        host.edit(nil)
        assert(host.panel() == "")
        assert(o.testops.log():find("destroy;", 1, true))
        host.edit(n)
        n:delete()
        assert(host.panel() == "")
        local lift = host.new("Test Lift")
        host.edit(lift)
        assert(host.panel():find("editing Test Lift", 1, true))
    )"), "");
}

// The item draws itself when its rollup opens and again when invalidated;
// its picture is what a script checks, pixel by pixel: a horizontal gradient
// from black at the left edge to the tint at the right edge.
TEST_F(PanelTest, OwnerDrawnItemsDrawIntoTheirPictureWhenShownAndInvalidated) {
    const std::string out = ::testing::TempDir() + "owner_drawn.png";
    ASSERT_EQ(Run("host.edit(host.create('Test Box'))"), "");
    INode* n = GetCOREInterface()->GetINodeByName("TestBox01");
    // The map gives access to the rollup's window handle, which the InvalidateRect call further
    // down needs.
    IParamMap2* map = Block(n->GetObjectRef())->GetMap();
    ASSERT_NE(map, nullptr);
    EXPECT_NE(host::PanelText().find("1014 drawn \"Preview\" = gradient (0, 0, 0) to (1, 0.5, 0.25)"),
              std::string::npos)
        << host::PanelText();
    // Lua locals end with their chunk, so this line is put in front of both scripts that use OUT.
    const std::string lua = "local OUT = '" + out + "'\n";
    // The picture is 100 pixels wide, so x = 99 is the last column and holds the full tint: (1,
    // 0.5, 0.25) times 255 rounds to 255, 128, 64. At x = 50 red is about 50 / 99 * 255 = 129,
    // inside the accepted range of 120 to 135.
    ASSERT_EQ(Run(lua + R"lua(
        host.controlImage(1014, OUT)
        local function rgb(x, y) local p = host.pixel(OUT, x, y); return p[1], p[2], p[3] end
        local r, g, b = rgb(0, 10); assert(r == 0 and g == 0 and b == 0, r .. " " .. g .. " " .. b)
        r, g, b = rgb(99, 10); assert(r == 255 and g == 128 and b == 64, r .. " " .. g .. " " .. b)
        r = rgb(50, 19); assert(r > 120 and r < 135, r)
        host.setControl(1006, {0, 1, 0})
    )lua"), "");
    // The swatch changed the tint; the item shows it once invalidated.
    InvalidateRect(GetDlgItem(map->GetHWnd(), 1014), nullptr, TRUE);
    // The raw string needs its own delimiter because the Lua text contains a bracket followed by a
    // quote, which would end a plain one.
    EXPECT_EQ(Run(lua + R"lua(
        host.controlImage(1014, OUT)
        local p = host.pixel(OUT, 99, 0)
        assert(p[1] == 0 and p[2] == 255 and p[3] == 0 and p[4] == 255)
        assert(host.control(1014).drawn == "gradient (0, 0, 0) to (0, 1, 0)")
        local ok, err = pcall(host.controlImage, 1011, OUT)
        assert(not ok and err:find("control 1011 is not owner-drawn (it is a button)", 1, true), err)
    )lua"), "");
}

// A check button standing for a command shows its highlight while pressed
// in; spinners answer their limits and indeterminate state.
TEST_F(PanelTest, ControlStateShowsHighlightsLimitsAndTheIndeterminateState) {
    ASSERT_EQ(Run("host.edit(host.create('Test Box'))"), "");
    // The plug-in interfaces take window handles, so the rollup is reached through the block's map
    // and its items by dialog ID.
    HWND rollup = Block(GetCOREInterface()->GetINodeByName("TestBox01")->GetObjectRef())->GetMap()->GetHWnd();
    ICustButton* b = GetICustButton(GetDlgItem(rollup, 1011));
    // The check type turns the plain button into a "checkbutton" in the panel's text. Its checked
    // state and highlight are set while it is disabled, and both still show.
    b->SetType(CBT_CHECK);
    b->SetHighlightColor(GREEN_WASH);
    b->SetCheck(TRUE);
    ISpinnerControl* free = GetISpinner(GetDlgItem(rollup, 1016));
    // Setting limits gives the spinner no value, so it stays indeterminate and scripts read nil.
    free->SetLimits(1, 9999);
    EXPECT_NE(host::PanelText().find("1011 checkbutton \"Press Me\" = on highlight (128, 255, 128) (disabled)"),
              std::string::npos)
        << host::PanelText();
    // The script asks for 1015, the edit half, and gets the limits that were set on 1016. Writing
    // 20000 is cut to 9999 and ends the indeterminate state.
    EXPECT_EQ(Run(R"(
        local c = host.control(1011)
        assert(c.kind == "checkbutton" and c.checked and not c.enabled)
        assert(c.highlight[1] == 128 and c.highlight[2] == 255 and c.highlight[3] == 128)
        local s = host.control(1015)
        assert(s.kind == "spinner" and s.indeterminate and s.value == nil and s.min == 1 and s.max == 9999)
        host.setControl(1015, 20000)    -- typed past the limit: clamped, and no longer indeterminate
        s = host.control(1015)
        assert(not s.indeterminate and s.value == 9999, tostring(s.value))
    )"), "");
    // Once released, the button keeps its highlight colour but the text no longer mentions it.
    b->SetCheck(FALSE);
    EXPECT_NE(host::PanelText().find("1011 checkbutton \"Press Me\" = off (disabled)"), std::string::npos);
}
}  // namespace
