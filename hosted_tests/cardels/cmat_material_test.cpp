// The Cardels Material as the host and the other classes see it: its block,
// references, sub-materials and sub-maps, reset, update and validity, the
// base material's answers, interfaces, rollout, copies and scene files.
#include "CMatTestSupport.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/ui/Panel.h"
#include "shared/host/IMtlRenderCompatibility.h"
#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace {
using CMatMaterial = CMatTest;

// Marks a parameter without limits. NaN cannot be mistaken for a real limit, whereas 0 could,
// since width and illumination use it as their lower one. NaN compares unequal even to itself, so
// code that looks for this marker needs std::isnan and not ==.
constexpr double kNoRange = NAN;
// The default is kept as a double for every type and cast to int or float where it is compared.
// For material and map rows it is not read at all: those parameters are expected to start out
// null.
struct Row {
    ParamID id;
    const char* name;
    ParamType2 type;
    bool animatable;
    double def;
    double lo = kNoRange, hi = kNoRange;
};
// The block test compares the length of this table with NumParams(), so a parameter added to the
// material needs a row here as well. The IDs run from 0 to 7 without 3, which makes seven rows, so
// an ID is not the same thing as a position in the block.
const Row kRows[] = {
    {0, "material1", TYPE_MTL, false, 0},
    {1, "width", TYPE_WORLD, true, 20, 0, 2147483648.0},
    {2, "height", TYPE_WORLD, true, 30, 0, 2147483648.0},
    {4, "vshadowmap", TYPE_TEXMAP, false, 0},
    {5, "hshadowmap", TYPE_TEXMAP, false, 0},
    {6, "illumination", TYPE_INT, true, 100, 0, 100},
    {7, "illumself", TYPE_INT, true, 100, 0, 100},
};

// Reaches the block by ID, by index and as reference 1, and expects one and the same object each
// time. The defaults are compared exactly, which works because 20, 30 and 100 have exact float and
// int forms.
TEST_F(CMatMaterial, TheBlockHoldsItsParametersUnderTheirIDs) {
    Mtl* m = NewCMat();
    ASSERT_EQ(m->NumParamBlocks(), 1);
    IParamBlock2* pb = m->GetParamBlockByID(0);
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(pb, m->GetParamBlock(0));
    EXPECT_EQ(pb, m->GetReference(1));
    EXPECT_STREQ(pb->GetDesc()->int_name, "params");
    EXPECT_EQ(pb->NumParams(), int(std::size(kRows)));
    EXPECT_EQ(pb->IDtoIndex(3), -1) << "parameter 3 is not used";
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        ExpectParamDef(pb->GetParamDef(r.id), r.name, r.type, r.animatable, r.lo, r.hi);
        if (r.type == TYPE_INT) EXPECT_EQ(pb->GetInt(r.id), int(r.def));
        else if (r.type == TYPE_WORLD) EXPECT_EQ(pb->GetFloat(r.id), float(r.def));
        else EXPECT_EQ(pb->GetReferenceTarget(r.id), nullptr);
    }
    // The three reference parameters live in the material's own references.
    EXPECT_EQ(pb->GetParamDef(0).refno, 0);
    // Parameter IDs and reference numbers differ: ID 4 lives in reference 2 and ID 5 in reference
    // 3, because reference 1 is taken by the block itself.
    EXPECT_EQ(pb->GetParamDef(4).refno, 2);
    EXPECT_EQ(pb->GetParamDef(5).refno, 3);
}

// Writes the three targets through the block first and reads them back as references, sub-material
// and sub-maps. Then it goes the other way, setting them through the material and reading the
// block, so both routes must share one storage.
TEST_F(CMatMaterial, ReferencesSubMaterialsSubMapsAndSubAnims) {
    Mtl* m = NewCMat();
    ASSERT_EQ(m->NumRefs(), 10);
    // Reference 1 is left out because a new material already holds its parameter block there.
    for (int i : {0, 2, 3, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(m->GetReference(i), nullptr) << i;

    IParamBlock2* pb = m->GetParamBlock(0);
    auto* base = new ProbeMtl;
    auto* vmap = new ConstMap(AColor(1, 1, 1));
    auto* hmap = new ConstMap(AColor(0, 0, 0));
    // The casts name the pointer type that is passed, so the overload is chosen for an Mtl or a
    // Texmap and not for the test's own class.
    ASSERT_TRUE(pb->SetValue(0, 0, static_cast<Mtl*>(base)));
    ASSERT_TRUE(pb->SetValue(4, 0, static_cast<Texmap*>(vmap)));
    ASSERT_TRUE(pb->SetValue(5, 0, static_cast<Texmap*>(hmap)));
    EXPECT_EQ(m->GetReference(0), base);
    EXPECT_EQ(m->GetReference(2), vmap);
    EXPECT_EQ(m->GetReference(3), hmap);

    ASSERT_EQ(m->NumSubMtls(), 1);
    EXPECT_EQ(m->GetSubMtl(0), base);
    // One past the last slot must answer null, as a caller may ask beyond the count.
    EXPECT_EQ(m->GetSubMtl(1), nullptr);
    EXPECT_EQ(m->GetSubMtlSlotName(0), "MBase");
    ASSERT_EQ(m->NumSubTexmaps(), 2);
    EXPECT_EQ(m->GetSubTexmap(0), vmap);
    EXPECT_EQ(m->GetSubTexmap(1), hmap);
    EXPECT_EQ(m->GetSubTexmap(2), nullptr);
    EXPECT_EQ(m->GetSubTexmapSlotName(0), "Vertical shadow map");
    EXPECT_EQ(m->GetSubTexmapSlotName(1), "Horizontal shadow map");

    // Only three of the ten references appear as sub-anims, and the block is not among them.
    // Sub-anim 1 therefore maps to reference 2, not 1, and a number past the end gives -1.
    ASSERT_EQ(m->NumSubs(), 3);
    const char* names[] = {"Base Material", "Vertical shadow map", "Horizontal shadow map"};
    const int refs[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m->SubAnimName(i), names[i]);
        EXPECT_EQ(m->SubNumToRefNum(i), refs[i]);
        EXPECT_EQ(m->SubAnim(i), m->GetReference(refs[i]));
    }
    EXPECT_EQ(m->SubNumToRefNum(3), -1);
    EXPECT_EQ(m->SubAnim(3), nullptr);

    // Setting a sub-map or the sub-material puts it into its reference,
    // where the block finds it.
    auto* other = new ConstMap(AColor(0.5f, 0.5f, 0.5f));
    m->SetSubTexmap(1, other);
    EXPECT_EQ(m->GetReference(3), other);
    EXPECT_EQ(pb->GetTexmap(5), other);
    // Null is a valid argument here and empties the slot.
    m->SetSubTexmap(0, nullptr);
    EXPECT_EQ(pb->GetTexmap(4), nullptr);
    m->SetSubMtl(0, nullptr);
    EXPECT_EQ(pb->GetMtl(0), nullptr);
}

// Creates one material with the loading flag and one without. The first must have no references at
// all, not even a block, so the loop over it includes index 1.
TEST_F(CMatMaterial, ANewMaterialIsResetALoadedOneIsNot) {
    ClassDesc* cd = host::FindClassByName("Cardels Material");
    ASSERT_NE(cd, nullptr);
    auto* loaded = static_cast<Mtl*>(cd->Create(TRUE));
    host::TrackCreated(loaded);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(loaded->GetReference(i), nullptr) << i;

    // Reset drops the base material, the maps and the shaders' references,
    // keeps the second sub-material slot and brings a block of defaults.
    Mtl* m = NewCMat();
    // This pointer is used only until Reset(), which brings a block of its own. The block is
    // fetched again afterwards, and its width must be back at 20 instead of the 55 set here.
    IParamBlock2* old = m->GetParamBlock(0);
    old->SetValue(1, 0, 55.0f);
    m->SetSubMtl(0, new ProbeMtl);
    m->SetSubTexmap(0, new ConstMap(AColor(1, 1, 1)));
    m->SetSubTexmap(1, new ConstMap(AColor(1, 1, 1)));
    auto* shader = new ConstMap(AColor(0, 0, 0));
    auto* second = new ProbeMtl;
    // References 7 and 9 are set by number because the material reports one sub-material and two
    // sub-maps, so those calls do not reach them.
    ASSERT_EQ(m->ReplaceReference(7, shader), REF_SUCCEED);
    ASSERT_EQ(m->ReplaceReference(9, second), REF_SUCCEED);
    m->Reset();
    for (int i : {0, 2, 3, 4, 5, 6, 7, 8}) EXPECT_EQ(m->GetReference(i), nullptr) << i;
    EXPECT_EQ(m->GetReference(9), second);
    ASSERT_NE(m->GetParamBlock(0), nullptr);
    EXPECT_EQ(m->GetParamBlock(0)->GetFloat(1), 20.0f);
}

// Counts the updates that arrive at the two sub-materials to tell when the material passes an
// update on and when it answers from the validity it has kept.
TEST_F(CMatMaterial, UpdateAndValidityFollowTheBaseMaterialAndTheMaps) {
    Mtl* m = NewCMat();
    auto* base = new ProbeMtl;
    auto* second = new ProbeMtl;
    base->validity = Interval(0, Frame(10));
    second->validity = Interval(Frame(-5), Frame(5));
    m->SetSubMtl(0, base);
    m->ReplaceReference(9, second);
    // The result is the overlap of both sub-materials: frames 0 to 10 and -5 to 5 leave 0 to 5.
    // Each of them supplies one end, so ignoring either would show.
    EXPECT_EQ(m->Validity(0), Interval(0, Frame(5)));

    Interval valid = FOREVER;
    m->Update(Frame(2), valid);
    EXPECT_EQ(valid, Interval(0, Frame(5)));
    EXPECT_EQ(base->updates, 1);
    EXPECT_EQ(second->updates, 1);
    // Within its own validity the material does not update again...
    valid = FOREVER;
    // The interval was set back to FOREVER before this call, so the check below proves that a
    // skipped update still narrows the caller's interval.
    m->Update(Frame(3), valid);
    EXPECT_EQ(base->updates, 1);
    EXPECT_EQ(valid, Interval(0, Frame(5)));
    // ...until a change of one of its targets makes it invalid.
    m->GetParamBlock(0)->SetValue(7, 0, 60);
    m->Update(Frame(3), valid);
    EXPECT_EQ(base->updates, 2);
    // The change is announced by the base material itself, so it must reach the material through
    // its reference.
    base->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    m->Update(Frame(3), valid);
    EXPECT_EQ(base->updates, 3);
    // Outside it, it updates as well.
    m->Update(Frame(8), valid);
    // Frame 8 lies within the base material's own range, which ends at 10, but past the common end
    // at 5. The second sub-material alone forces this update.
    EXPECT_EQ(base->updates, 4);
}

// Asks the same questions without and then with a base material. The answers of the probe all
// differ, so a query forwarded to the wrong method would be noticed.
TEST_F(CMatMaterial, ColourQueriesAreTheBaseMaterials) {
    Mtl* m = NewCMat();
    TestShadeContext sc(nullptr, 0);
    // Without a base material: black, nothing and forever.
    EXPECT_EQ(m->GetAmbient(), Color(0, 0, 0));
    EXPECT_EQ(m->GetDiffuse(), Color(0, 0, 0));
    EXPECT_EQ(m->GetSpecular(), Color(0, 0, 0));
    EXPECT_EQ(m->GetShininess(), 0.0f);
    EXPECT_EQ(m->GetShinStr(), 0.0f);
    EXPECT_EQ(m->GetXParency(), 0.0f);
    EXPECT_EQ(m->WireSize(), 0.0f);
    EXPECT_EQ(m->EvalDisplacement(sc), 0.0f);
    EXPECT_EQ(m->DisplacementValidity(0), FOREVER);

    m->SetSubMtl(0, new ProbeMtl);
    EXPECT_EQ(m->GetAmbient(), Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(m->GetDiffuse(), Color(0.4f, 0.5f, 0.6f));
    EXPECT_EQ(m->GetSpecular(), Color(0.7f, 0.8f, 0.9f));
    EXPECT_EQ(m->GetShininess(), 0.25f);
    EXPECT_EQ(m->GetShinStr(), 0.5f);
    EXPECT_EQ(m->GetXParency(), 0.75f);
    EXPECT_EQ(m->WireSize(), 2.0f);
    EXPECT_EQ(m->EvalDisplacement(sc), 1.5f);
    EXPECT_EQ(m->DisplacementValidity(0), Interval(0, 10));
    // The material never glows, whatever its base material does.
    EXPECT_EQ(m->GetSelfIllum(), 0.0f);
    EXPECT_EQ(m->GetSelfIllumColor(), Color(0, 0, 0));
}

TEST_F(CMatMaterial, InterfacesByNumberAndByID) {
    Mtl* m = NewCMat();
    // The cast to MtlBase comes before the one to void, because a base class part may lie at
    // another address than the whole object, and void pointers compare by address alone.
    EXPECT_EQ(m->GetInterface(ULONG(0x1150)), static_cast<void*>(static_cast<MtlBase*>(m)));
    EXPECT_EQ(m->GetInterface(ULONG(0x66B073EA)), static_cast<void*>(m));
    EXPECT_EQ(m->GetInterface(ULONG(0x02F96F73)), static_cast<void*>(m));
    EXPECT_EQ(m->GetInterface(ULONG(0x1151)), nullptr);
    EXPECT_EQ(m->GetInterface(Interface_ID(0x12345678, 0x9ABCDEF0)), nullptr);

    // The class tells the host it renders with every renderer.
    ClassDesc* cd = host::FindClassByName("Cardels Material");
    ASSERT_NE(cd, nullptr);
    // The dynamic cast yields null when the interface found under this ID is not of the expected
    // type, so the assertion below covers both a missing and a wrong one.
    auto* compat = dynamic_cast<IMtlRender_Compatibility_MtlBase*>(
        cd->GetInterface(Interface_ID(0x5537445B, 0x70A97E02)));
    ASSERT_NE(compat, nullptr);
    EXPECT_EQ(compat->internal_name, "IMtlRender_Compability_MtlBase");
    // The lookup by name must give the very object found by ID. The string is matched as it is
    // spelled here, which differs from the C++ type's name.
    EXPECT_EQ(cd->GetInterface("IMtlRender_Compability_MtlBase"), compat);
    EXPECT_TRUE(compat->IsCompatibleWithRenderer(*cd));
    HIMAGELIST list = nullptr;
    int a = 0, b = 0, c = 0;
    EXPECT_FALSE(compat->GetCustomMtlBrowserIcon(list, a, b, c));
}

TEST_F(CMatMaterial, TheRolloutShowsTheParametersAndTheVersion) {
    // Works in both directions: control edits must reach the parameters, and a parameter set by
    // script must show in the panel. The last argument of find turns Lua patterns off, so the dot
    // in the version is taken literally.
    EXPECT_EQ(Run(R"(
        local m = host.new("Cardels Material")
        host.edit(m)
        local p = host.panel()
        assert(p:find('rollup "Parameters" open', 1, true), p)
        assert(p:find('1105 static "Cardels Material 2.4"', 1, true), p)
        assert(p:find('1088/1089 spinner "Width" = 20', 1, true), p)
        host.setControl(1088, 44)
        host.setControl(600, 70)
        assert(m.width == 44 and m.illumination == 70, m.width .. " " .. m.illumination)
        m.illumself = 25
        p = host.panel()
        assert(p:find('1018/1019 spinner "Self Value" = 25', 1, true), p)
        host.edit(nil)
    )"), "");

    // A map or base material set as a sub-map or sub-material shows on its button.
    Mtl* m = NewCMat();
    // The panel is opened before the map and the base material are set, so the buttons have to
    // follow changes made while the material is being edited.
    host::PanelEdit(m);
    m->SetSubTexmap(0, static_cast<Texmap*>(Make("Bitmap")));
    m->SetSubMtl(0, static_cast<Mtl*>(Make("Standard")));
    const std::string p = host::PanelText();
    EXPECT_NE(p.find("1100 button \"Vertical\" shows \"Bitmap\""), std::string::npos) << p;
    EXPECT_NE(p.find("1101 button \"Horizontal\" shows \"None\""), std::string::npos) << p;
    EXPECT_NE(p.find("1087 button \"Base Material:\" shows \"Standard\""), std::string::npos) << p;
    host::PanelEdit(nullptr);
}

TEST_F(CMatMaterial, ScenesKeepTheMaterialAndItsHeader) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("cmat_scene_" + std::to_string(::getpid()) + ".max")).string();
    ASSERT_EQ(Run(R"(
        local n = host.create("Cardels")
        local m = host.new("Cardels Material")
        m.width = 44; m.height = 66; m.illumination = 30; m.illumself = 80
        local std = host.new("Standard"); std.diffuse = {0.1, 0.9, 0.2}
        m.material1 = std
        m.vshadowmap = host.new("Bitmap")
        n.material = m
    )"), "");
    INode* n = GetCOREInterface()->GetINodeByName("Cardels01");
    ASSERT_NE(n, nullptr);
    Mtl* m = n->GetMtl();
    m->SetName("Oak");
    m->SetGBufID(7);
    // The second slot has no parameter in the block, so the script above cannot fill it.
    m->ReplaceReference(9, Make("Standard"));
    m->GetSubMtl(0)->SetName("Leaves");
    // The material's own data is the host's header in chunk 0x4000.
    EXPECT_EQ(Run(R"(
        local data = host.objectData(host.getNode("Cardels01").material)
        local id = string.unpack("<I2", data)
        assert(id == 0x4000, string.format("0x%X", id))
    )"), "");
    // The reset between saving and loading clears the scene, so what is found afterwards comes
    // from the file. The node and material pointers taken earlier must not be used past this line
    // and are looked up again.
    ASSERT_EQ(Run("host.save('" + file + "'); host.reset(); host.load('" + file + "')"), "");
    std::filesystem::remove(file);

    n = GetCOREInterface()->GetINodeByName("Cardels01");
    ASSERT_NE(n, nullptr);
    m = n->GetMtl();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ClassID(), CMAT_CLASS_ID);
    EXPECT_EQ(m->GetName(), "Oak");
    EXPECT_EQ(m->GetGBufID(), 7);
    IParamBlock2* pb = m->GetParamBlock(0);
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(pb->GetFloat(1), 44.0f);
    EXPECT_EQ(pb->GetFloat(2), 66.0f);
    EXPECT_EQ(pb->GetInt(6), 30);
    EXPECT_EQ(pb->GetInt(7), 80);
    ASSERT_NE(m->GetSubMtl(0), nullptr);
    EXPECT_EQ(m->GetSubMtl(0)->ClassID(), STANDARD_MATERIAL_CLASS_ID);
    EXPECT_EQ(m->GetSubMtl(0)->GetName(), "Leaves") << "every material keeps its header";
    EXPECT_NE(m->GetSubTexmap(0), nullptr);
    // Only the vertical map was set, so the empty horizontal slot must come back empty.
    EXPECT_EQ(m->GetSubTexmap(1), nullptr);
    ASSERT_NE(m->GetReference(9), nullptr) << "the second slot is carried through the file";
    EXPECT_EQ(m->GetReference(9)->ClassID(), STANDARD_MATERIAL_CLASS_ID);
}

// Height is set to 77 because a copy that went through a reset would show the default of 30.
TEST_F(CMatMaterial, ClonesCopyTheReferencesAndTheHeaderWithoutAReset) {
    Mtl* m = NewCMat();
    m->GetParamBlock(0)->SetValue(2, 0, 77.0f);
    auto* base = static_cast<Mtl*>(Make("Standard"));
    auto* map = static_cast<Texmap*>(Make("Bitmap"));
    m->SetSubMtl(0, base);
    m->SetSubTexmap(1, map);
    m->ReplaceReference(9, Make("Standard"));
    m->SetName("Birch");
    m->SetGBufID(3);

    auto* c = static_cast<Mtl*>(CloneRefHierarchy(m));
    host::TrackCreated(c);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ClassID(), CMAT_CLASS_ID);
    EXPECT_EQ(c->GetName(), "Birch");
    EXPECT_EQ(c->GetGBufID(), 3);
    ASSERT_NE(c->GetParamBlock(0), nullptr);
    // The clone must own a block, base material and map of its own. Sharing them would let an edit
    // of the copy change the original.
    EXPECT_NE(c->GetParamBlock(0), m->GetParamBlock(0));
    EXPECT_EQ(c->GetParamBlock(0)->GetFloat(2), 77.0f);
    ASSERT_NE(c->GetSubMtl(0), nullptr);
    EXPECT_NE(c->GetSubMtl(0), base);
    EXPECT_EQ(c->GetSubMtl(0)->ClassID(), STANDARD_MATERIAL_CLASS_ID);
    ASSERT_NE(c->GetSubTexmap(1), nullptr);
    EXPECT_NE(c->GetSubTexmap(1), map);
    EXPECT_EQ(c->GetSubTexmap(0), nullptr);
    EXPECT_NE(c->GetReference(9), nullptr);
    EXPECT_NE(c->GetReference(9), m->GetReference(9));
    // The copy's block finds the copy's own references.
    EXPECT_EQ(c->GetParamBlock(0)->GetMtl(0), c->GetSubMtl(0));
}
}  // namespace
