// The library as the host sees it: entry points, descriptors, strings and
// the dialogs the automatic rollouts are built from.
#include "CardelsHostTest.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/PluginLoader.h"
#include "shared/host/ParamBlock2.h"
#include "shared/host/PluginEntry.h"
#include "shared/host/Resources.h"
#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {
using CardelsLibrary = CardelsTest;

// Null when the library did not load, so both tests that use it assert on the result first.
const host::LoadedLibrary* Library() { return LoadedLibraryNamed("/cardels.dlo"); }

TEST_F(CardelsLibrary, EntryPointsHandOutTheClassesThatExist) {
    const host::LoadedLibrary* lib = Library();
    ASSERT_NE(lib, nullptr) << StartupLog();
    auto numClasses = LibraryEntry<int (*)()>(*lib, "LibNumberClasses");
    auto classDesc = LibraryEntry<ClassDesc* (*)(int)>(*lib, "LibClassDesc");
    // A row's position is the index passed to LibClassDesc, so the order is checked along with the
    // IDs and names.
    const struct {
        SClass_ID super;
        Class_ID id;
        const char *name, *internalName;
    } classes[] = {
        {GEOMOBJECT_CLASS_ID, Class_ID(0x070E3792, 0x6A231049), "Cardels", "Cardels"},
        {WSM_CLASS_ID, Class_ID(0x5770AED2, 0x2C37C67A), "Cardels Look", "Cdcam"},
        {WSM_CLASS_ID, Class_ID(0x15D12A23, 0x5A197CA3), "Cardels Surf", "Cdsurf"},
        {MATERIAL_CLASS_ID, Class_ID(0x71EBDF90, 0x7CE7E1F8), "Cardels Material", "CMat"},
    };
    const int n = int(std::size(classes));
    ASSERT_EQ(numClasses(), n);
    EXPECT_EQ(lib->classes, n);
    // One below the range, the first two above it (4 and 5) and one far off must give null instead
    // of reading past the library's classes.
    for (int i : {-1, n, n + 1, 1000}) EXPECT_EQ(classDesc(i), nullptr) << i;

    for (int i = 0; i < n; ++i) {
        ClassDesc* cd = classDesc(i);
        ASSERT_NE(cd, nullptr) << i;
        EXPECT_TRUE(cd->IsPublic());
        EXPECT_EQ(cd->SuperClassID(), classes[i].super);
        EXPECT_EQ(cd->ClassID(), classes[i].id);
        EXPECT_STREQ(cd->ClassName(), classes[i].name);
        EXPECT_STREQ(cd->InternalName(), classes[i].internalName);
        EXPECT_STREQ(cd->Category(), "Talvero Software");
        EXPECT_EQ(cd->HInstance(), lib->handle);
        // The host's own directory must return the very same descriptor, which shows that the
        // class was registered under this pair of super class and class ID.
        EXPECT_EQ(host::FindClass(classes[i].super, classes[i].id), cd);
    }

    EXPECT_STREQ(LibraryEntry<const TCHAR* (*)()>(*lib, "LibDescription")(), "Cardels");
    EXPECT_EQ(lib->description, "Cardels");
    EXPECT_EQ(LibraryEntry<ULONG (*)()>(*lib, "LibVersion")(), 0x23281500u);
    EXPECT_EQ(LibraryEntry<int (*)()>(*lib, "IsDebug")(), 0);
    EXPECT_EQ(LibraryEntry<int (*)()>(*lib, "GetIDDesc")(), 1);
    EXPECT_EQ(LibraryEntry<ULONG (*)()>(*lib, "CanAutoDefer")(), 1u);
}

TEST_F(CardelsLibrary, StringsKeepTheirNumbers) {
    const host::LoadedLibrary* lib = Library();
    ASSERT_NE(lib, nullptr);
    // Texts are looked up by number in the library's own module, so renumbering a string breaks
    // this even when its text is kept; 1 and 16 are separate entries with the same text.
    const std::pair<int, const char*> strings[] = {
        {1, "Cardels"},          {2, "Talvero Software"}, {16, "Cardels"},          {40, "SubCardels"},
        {67, "Delete Cardels"},  {71, "Clone Cardels"},   {76, "Convert Selected"}, {78, "Attach Cardels"},
        {108, "Create Cardels"}, {1001, "2.4"},         {8, "Cardels Look"},
    };
    for (auto [id, text] : strings) EXPECT_EQ(ModuleString(lib->handle, id), text) << id;
}

// Which dialog control kinds each parameter control is made of.
std::vector<ControlKind> KindsOf(const ParamDef& d) {
    // The order of the returned kinds follows ctrl_IDs, because ExpectRollouts compares the two
    // position by position: a spinner's first ID must be its edit field, the second the spinner
    // itself.
    switch (d.ctrl_type) {
    case TYPE_SPINNER: return {CTL_EDIT, CTL_SPINNER};
    case TYPE_RADIO: return std::vector<ControlKind>(d.ctrl_IDs.size(), CTL_RADIO);
    case TYPE_SINGLECHECKBOX: return {CTL_CHECKBOX};
    case TYPE_COLORSWATCH: return {CTL_COLORSWATCH};
    case TYPE_PICKNODEBUTTON:
    case TYPE_MTLBUTTON:
    case TYPE_TEXMAPBUTTON: return {CTL_BUTTON};
    // The edit field beside a slider is optional; the number of IDs tells which form the parameter
    // uses.
    case TYPE_SLIDER: return d.ctrl_IDs.size() == 2 ? std::vector<ControlKind>{CTL_SLIDER, CTL_EDIT}
                                                    : std::vector<ControlKind>{CTL_SLIDER};
    // No kinds at all: a parameter of another type passes only if it lists no controls.
    default: return {};
    }
}

// Each block of the class has its rollout's dialog, and every parameter's
// controls are in it with the kinds the parameter drives.
void ExpectRollouts(const char* className, const std::vector<std::pair<int, const char*>>& rollouts) {
    SCOPED_TRACE(className);
    auto* cd = dynamic_cast<ClassDesc2*>(host::FindClassByName(className));
    // The fatal checks end this helper, not the test that calls it, so the classes after a failing
    // one are still examined.
    ASSERT_NE(cd, nullptr);
    ASSERT_EQ(cd->NumParamBlockDescs(), int(rollouts.size()));
    // The block ID doubles as the index into rollouts, so the caller lists them in block order;
    // for Cardels, block 1 is dialog 109, "Randomness".
    for (BlockID b = 0; b < BlockID(rollouts.size()); ++b) {
        ParamBlockDesc2* pbd = cd->GetParamBlockDescByID(b);
        ASSERT_NE(pbd, nullptr);
        EXPECT_EQ(pbd->rollout.dialog, rollouts[b].first);
        EXPECT_EQ(ModuleString(cd->HInstance(), pbd->rollout.title), rollouts[b].second);
        const DialogTemplate* dlg = FindDialogTemplate(cd->HInstance(), pbd->rollout.dialog);
        ASSERT_NE(dlg, nullptr) << pbd->rollout.dialog;
        EXPECT_STREQ(dlg->title, rollouts[b].second);
        // Controls with a negative ID are left out of the check for duplicates; the others must be
        // unique, or a parameter's ID could lead to the wrong control.
        std::set<int> ids;
        for (const DialogControl& c : dlg->controls)
            if (c.id >= 0) {
                EXPECT_TRUE(ids.insert(c.id).second) << "control " << c.id << " twice in " << dlg->id;
            }
        for (const ParamDef& d : pbd->paramdefs) {
            std::vector<ControlKind> kinds = KindsOf(d);
            // Keeps kinds[k] and ctrl_IDs[k] in step: the loop below indexes both with one
            // counter.
            ASSERT_EQ(kinds.size(), d.ctrl_IDs.size()) << d.int_name;
            for (size_t k = 0; k < kinds.size(); ++k) {
                auto c = std::find_if(dlg->controls.begin(), dlg->controls.end(),
                                      [&](const DialogControl& x) { return x.id == d.ctrl_IDs[k]; });
                ASSERT_NE(c, dlg->controls.end()) << d.int_name << " control " << d.ctrl_IDs[k];
                EXPECT_EQ(c->kind, kinds[k]) << d.int_name << " control " << d.ctrl_IDs[k];
            }
            EXPECT_NE(ModuleString(cd->HInstance(), d.local_name), "<none>") << d.int_name;
        }
    }
}

TEST_F(CardelsLibrary, EveryParameterHasItsControlsInItsRolloutsDialog) {
    ExpectRollouts("Cardels", {{101, "Cardels Creation"}, {109, "Randomness"}, {119, "Creation Tools"}});
    ExpectRollouts("Cardels Look", {{111, "Parameters"}, {118, "Shadows"}});
    ExpectRollouts("Cardels Surf", {{112, "Parameters"}});
    ExpectRollouts("Cardels Material", {{114, "Parameters"}});
}

TEST_F(CardelsLibrary, TheCommandPanelShowsTheThreeRolloutsAndTheAboutPage) {
    INode* n = NewNode();
    EXPECT_TRUE(ObjectOf(n)->TestAFlag(A_OBJ_CREATING)) << "set until its parameters were open once";
    // The script must end with an empty message; a failed assert raises the whole panel text
    // instead, which shows what was there. The trailing 1, true makes find take its pattern
    // literally.
    EXPECT_EQ(Run(R"(
        host.edit(host.getNode("Cardels01"))
        local p = host.panel()
        assert(p:find('rollup "Cardels Creation" open', 1, true), p)
        assert(p:find('rollup "Randomness" rolled up', 1, true), p)
        assert(p:find('rollup "Creation Tools" rolled up', 1, true), p)
        assert(p:find('rollup "About" rolled up', 1, true), p)
        assert(p:find('1107 static "Cardels 2.4"', 1, true), p)
        assert(p:find('1094 checkbox "Random vertical mirror" = off', 1, true), p)
        host.edit(nil)
    )"), "");
    // Opening the node in the panel once has ended its creation state, and closing the panel does
    // not bring it back.
    EXPECT_FALSE(ObjectOf(n)->TestAFlag(A_OBJ_CREATING));
}

// Dialog control IDs are numbered per rollout: 1029 is the "Two cardels"
// radio of "Cardels Creation" and the "Width Max" spinner of "Randomness".
// A script names the rollup, and an ID without it is refused with the list.
TEST_F(CardelsLibrary, AControlIDThatTwoRollupsHoldIsReachedByTheRollupsTitle) {
    // The script finds this node by the name it gets as the first of the scene, Cardels01.
    NewNode();
    // pcall turns each refusal into a message to check. The ambiguous ID 1029 is refused until a
    // title is given, and setControl also wants that rollup open. That cardels is still 1 after
    // 150 has gone into scalexmax shows that the radio with the same ID was left alone.
    EXPECT_EQ(Run(R"(
        local n = host.getNode("Cardels01")
        host.edit(n)
        local ok, err = pcall(host.press, 1029)
        assert(not ok and err:find('control 1029 is in 2 rollups: "Cardels Creation" (Two cardels), "Randomness" (Width Max)',
                                   1, true), err)
        ok, err = pcall(host.setControl, 1029, 150)
        assert(not ok and err:find("give the rollup's title after the ID", 1, true), err)
        host.press(1029, "Cardels Creation")
        assert(n.object.cardels == 1)
        ok, err = pcall(host.setControl, 1029, 150, "Randomness")
        assert(not ok and err:find('rolled-up rollup "Randomness"', 1, true), err)
        host.rollup("Randomness", true)
        host.setControl(1029, 150, "Randomness")
        assert(n.object.scalexmax == 150 and n.object.cardels == 1)
        ok, err = pcall(host.press, 1029, "Nowhere")
        assert(not ok and err:find('the panel has no rollup "Nowhere"', 1, true), err)
        ok, err = pcall(host.press, 1090, "Randomness")
        assert(not ok and err:find('the rollup "Randomness" has no control 1090', 1, true), err)
        host.press(1090)                     -- an ID only one rollup holds needs no title
        assert(n.object.autosize == true)
        host.edit(nil)
    )"), "");
}
}  // namespace
