// The library as the host sees it: entry points, its class, strings and
// dialog, and the shadow type's parameters, references and older settings.
#include "UmbrexHostTest.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/PluginLoader.h"
#include "shared/ClassIds.h"
#include "shared/host/Mtl.h"
#include "shared/host/PluginEntry.h"
#include "shared/host/Resources.h"
#include <algorithm>
#include <cmath>

namespace {
using UmbrexLibrary = UmbrexTest;

const host::LoadedLibrary* Library() { return LoadedLibraryNamed("/Umbrex.dlo"); }

TEST_F(UmbrexLibrary, EntryPointsAndTheClass) {
    const host::LoadedLibrary* lib = Library();
    // An ASSERT, since every later line goes through lib; the start-up log is printed if the
    // library is not there.
    ASSERT_NE(lib, nullptr) << StartupLog();
    // Entry points are looked up by name, so the function type given here has to match the
    // exported one.
    EXPECT_STREQ(LibraryEntry<const TCHAR* (*)()>(*lib, "LibDescription")(), "Umbrex");
    EXPECT_EQ(LibraryEntry<int (*)()>(*lib, "LibNumberClasses")(), 1);
    EXPECT_EQ(LibraryEntry<ULONG (*)()>(*lib, "LibVersion")(), 0x0FA00800u);
    EXPECT_EQ(LibraryEntry<int (*)()>(*lib, "IsDebug")(), 0);
    EXPECT_EQ(LibraryEntry<int (*)()>(*lib, "GetIDDesc")(), 1000);
    auto classDesc = LibraryEntry<ClassDesc* (*)(int)>(*lib, "LibClassDesc");
    // With one class, 0 is the only valid index; one below it and two above must give null.
    for (int i : {-1, 1, 2}) EXPECT_EQ(classDesc(i), nullptr) << i;
    ClassDesc* cd = classDesc(0);
    ASSERT_NE(cd, nullptr);
    EXPECT_TRUE(cd->IsPublic());
    EXPECT_EQ(cd->SuperClassID(), SHADOW_TYPE_CLASS_ID);
    // Written out as numbers, while the lookup below uses UMBREX_CLASS_ID. Together they hold the
    // shared constant to this value.
    EXPECT_EQ(cd->ClassID(), Class_ID(0x49E7737B, 0x6673C173));
    EXPECT_STREQ(cd->ClassName(), "Umbrex");
    EXPECT_STREQ(cd->InternalName(), "Umbrex");
    EXPECT_STREQ(cd->Category(), "Talvero Software");
    // The next test loads strings and the dialog through this handle, so it has to be the
    // library's own.
    EXPECT_EQ(cd->HInstance(), lib->handle);
    // Compares pointers: the host's directory must hold the very descriptor that the library
    // returned.
    EXPECT_EQ(host::FindClass(SHADOW_TYPE_CLASS_ID, UMBREX_CLASS_ID), cd);

    const std::pair<int, const char*> strings[] = {
        {1, "Umbrex"},           {2, "Talvero Software"},   {4, "Parameters"},
        {5, "Spin"},             {6, "Bias"},               {7, "Map Size"},
        {8, "Sample Range"},     {10, "Image"},             {11, "Map"},
        {13, "Absolute Map Bias"}, {15, "Disable Cache"},   {16, "Disable Exclusivity"},
        {1000, "Umbrex"},        {1001, "2.4"},
    };
    for (auto [id, text] : strings) EXPECT_EQ(ModuleString(lib->handle, id), text) << id;
}

TEST_F(UmbrexLibrary, ParametersAndTheirControls) {
    // The cast gives null both when the class is not found and when its descriptor is not a
    // ClassDesc2, which the block descriptions need.
    auto* cd = dynamic_cast<ClassDesc2*>(host::FindClassByName("Umbrex"));
    ASSERT_NE(cd, nullptr);
    ASSERT_EQ(cd->NumParamBlockDescs(), 1);
    ParamBlockDesc2* pbd = cd->GetParamBlockDescByID(0);
    ASSERT_NE(pbd, nullptr);
    EXPECT_STREQ(pbd->int_name, "params");
    EXPECT_EQ(pbd->rollout.dialog, 101);
    EXPECT_EQ(ModuleString(cd->HInstance(), pbd->rollout.title), "Parameters");
    struct Case {
        ParamID id;
        const char* name;
        ParamType2 type;
        bool animatable;
        double lo, hi;
        std::vector<int> controls;
        const char* label;
    };
    // Marks a parameter without a range. Zero could not, being a real lower limit in this table.
    const double none = NAN;
    // In the order the block declares them, not by ID: disablexc has ID 7 but stands fourth. The
    // loop compares by position, so a new parameter needs its row at the same place.
    const Case cases[] = {
        {0, "typemap", TYPE_INT, false, 0, 2, {1003, 1001, 1002}, "Image"},
        {1, "map", TYPE_TEXMAP, false, none, none, {1157}, "Map"},
        {2, "disablecache", TYPE_BOOL, false, none, none, {1005}, "Disable Cache"},
        {7, "disablexc", TYPE_BOOL, false, none, none, {1006}, "Disable Exclusivity"},
        {3, "bias", TYPE_FLOAT, true, 0, 1e9, {1492, 1498}, "Bias"},
        {4, "size", TYPE_INT, true, 0, 999999, {1491, 1497}, "Map Size"},
        {5, "sample", TYPE_FLOAT, true, 0, 1e9, {1493, 1499}, "Sample Range"},
        {6, "absolute", TYPE_BOOL, false, none, none, {1004}, "Absolute Map Bias"},
    };
    // Has to stop the test on a mismatch, or the loop could read past the end of cases.
    ASSERT_EQ(pbd->Count(), int(std::size(cases)));
    const DialogTemplate* dlg = FindDialogTemplate(cd->HInstance(), 101);
    ASSERT_NE(dlg, nullptr);
    for (int i = 0; i < pbd->Count(); ++i) {
        const Case& c = cases[i];
        const ParamDef& d = pbd->paramdefs[size_t(i)];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(d.ID, c.id);
        EXPECT_STREQ(d.int_name, c.name);
        EXPECT_EQ(d.type, c.type);
        EXPECT_EQ((d.flags & P_ANIMATABLE) != 0, c.animatable);
        EXPECT_EQ(d.has_range, !std::isnan(c.lo));
        // The limit is read through the member that fits the type: size compares the integer
        // 999999, bias the float 1e9.
        if (d.has_range && c.type == TYPE_INT) {
            EXPECT_EQ(d.range_high.i, int(c.hi));
        } else if (d.has_range) {
            EXPECT_EQ(d.range_high.f, float(c.hi));
        }
        // Compares the whole list, order included: typemap's 1003 must come before 1001 and 1002.
        EXPECT_EQ(d.ctrl_IDs, c.controls);
        EXPECT_EQ(ModuleString(cd->HInstance(), d.local_name), c.label);
        // A control listed by the parameter must also exist in the dialog template, so the two
        // cannot drift apart unnoticed.
        for (int id : c.controls)
            EXPECT_TRUE(std::any_of(dlg->controls.begin(), dlg->controls.end(),
                                    [&](const DialogControl& x) { return x.id == id; }))
                << "control " << id;
    }
}

TEST_F(UmbrexLibrary, ANewTypeItsReferencesAndItsOlderSettings) {
    auto* st = static_cast<ShadowType*>(Make("Umbrex"));
    ASSERT_NE(st, nullptr);
    IParamBlock2* pb = st->GetParamBlock(0);
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(st->GetParamBlockByID(0), pb);
    // The defaults, by the IDs of the table above: typemap 1, size 512, bias 1, sample 4, absolute
    // on, and both disable switches off.
    EXPECT_EQ(pb->GetInt(0), 1);
    EXPECT_EQ(pb->GetInt(4), 512);
    EXPECT_EQ(pb->GetFloat(3), 1.0f);
    EXPECT_EQ(pb->GetFloat(5), 4.0f);
    EXPECT_EQ(pb->GetInt(6), 1);
    EXPECT_EQ(pb->GetInt(2), 0);
    EXPECT_EQ(pb->GetInt(7), 0);

    // The block is reference 0, the custom map reference 1, and the other seventeen stay empty.
    EXPECT_EQ(st->NumRefs(), 19);
    EXPECT_EQ(st->GetReference(0), pb);
    EXPECT_EQ(st->GetReference(1), nullptr);
    EXPECT_EQ(st->NumSubs(), 1);
    EXPECT_EQ(st->SubAnim(0), pb);
    EXPECT_EQ(st->SubAnimName(0), "Parameters");
    auto* map = static_cast<Texmap*>(Make("Bitmap"));
    st->ReplaceReference(5, map);  // references 2 to 18 hold nothing
    EXPECT_EQ(st->GetReference(5), nullptr);
    // Setting parameter 1 must show up as reference 1, which was null until now.
    pb->SetValue(1, 0, map);
    EXPECT_EQ(st->GetReference(1), map);

    EXPECT_TRUE(st->SupportStdMapInterface());
    EXPECT_TRUE(st->CanDoOmni());
    // Set through the block first, to a value that is neither the default 512 nor the 64 tried
    // next, so the MapSize check can tell all three apart.
    pb->SetValue(4, 0, 1024);
    st->SetMapSize(0, 64);  // the older setters do nothing
    st->SetMapBias(0, 9);
    EXPECT_EQ(st->MapSize(0), 1024);
    // The range and the biases answer 0 although the block still holds sample 4, bias 1 and
    // absolute on: of these older getters, only MapSize follows its parameter.
    EXPECT_EQ(st->MapRange(0), 0.0f);
    EXPECT_EQ(st->MapBias(0), 0.0f);
    EXPECT_EQ(st->RayBias(0), 0.0f);
    EXPECT_EQ(st->AbsMapBias(0), 0);
    EXPECT_EQ(st->OmniExclusive(0), 1);

    // A clone has a block of its own with the same values, and the custom map.
    auto* copy = static_cast<ShadowType*>(CloneRefHierarchy(st));
    ASSERT_NE(copy, nullptr);
    host::TrackCreated(copy);
    ASSERT_NE(copy->GetParamBlock(0), nullptr);
    EXPECT_NE(copy->GetParamBlock(0), pb);
    // 1024 is not the default, so this shows that the values were copied and not just a new block
    // made.
    EXPECT_EQ(copy->GetParamBlock(0)->GetInt(4), 1024);
    // Only asks that the copy has a map, not whether it is the same object as the original's.
    EXPECT_NE(copy->GetReference(1), nullptr);
}

}  // namespace
