// The Cardels Material's translation for the "mental ray" renderer, with
// the renderer's own shader-creation service: the five shaders in
// references 4 to 8, the maps connected to as_texture and as_shadow, the
// phenomenon's slots, parameters set by name whatever the case, and the
// internal errors.
#include "CMatTestSupport.h"
#include "hostapp/mray/MaterialTranslation.h"
#include "hostapp/mray/ShaderRegistry.h"
#include "shared/host/Assert.h"
#include "shared/host/MrShaderTranslation.h"

namespace {
using host::mray::MaterialTranslation;
using host::mray::ShaderRegistry;

constexpr int kPhen = 4, kTexture = 7, kShadow = 8;

class CMatTranslation : public CMatTest {
protected:
    void SetUp() override {
        CMatTest::SetUp();
        if (host::mray::Shaders().Folder() != CARDELS_SHADER_DIR) host::mray::SetShaderFolder(CARDELS_SHADER_DIR);
    }
    struct Maps {
        Texmap *diffuse = nullptr, *opacity = nullptr, *vshadow = nullptr, *hshadow = nullptr;
    };
    // A Cardels Material over a standard material, with the maps asked for.
    Mtl* Material(bool diffuse, bool opacity, bool vshadow, bool hshadow, Maps& maps) {
        Mtl* m = NewCMat();
        Mtl* base = static_cast<Mtl*>(Make("Standard"));
        m->SetName("Trees");
        m->SetSubMtl(0, base);
        auto map = [&](bool want) { return want ? static_cast<Texmap*>(Make("Bitmap")) : nullptr; };
        maps = {map(diffuse), map(opacity), map(vshadow), map(hshadow)};
        if (maps.diffuse) base->SetSubTexmap(1, maps.diffuse);
        if (maps.opacity) base->SetSubTexmap(6, maps.opacity);
        if (maps.vshadow) m->SetSubTexmap(0, maps.vshadow);
        if (maps.hshadow) m->SetSubTexmap(1, maps.hshadow);
        return m;
    }
    static imrShader* Shader(Mtl* m, int ref) { return GetMRShaderInterface(m->GetReference(ref)); }
    // The value of a parameter of a shader's block (exact name).
    static ReferenceTarget* Value(imrShader* s, const char* name) {
        IParamBlock2* pb = s->GetParametersParamBlock();
        for (int i = 0; i < pb->NumParams(); ++i)
            if (std::string(pb->GetParamDef(pb->IndextoID(i)).int_name) == name)
                return pb->GetReferenceTarget(pb->IndextoID(i));
        ADD_FAILURE() << "no parameter " << name;
        return nullptr;
    }
    static imrShader* Translate(Mtl* m, MaterialTranslation& creation) {
        imrMaterialPhenomenonTranslation* tr = GetMtlPhenomenonTranslation(m);
        EXPECT_NE(tr, nullptr);
        if (!tr) return nullptr;
        imrShader* phen = tr->GetMRShader(creation);
        EXPECT_NE(phen, nullptr);
        Interval valid = Interval(0, 100);
        if (phen) tr->TranslateParameters(creation, phen, 0, valid);
        EXPECT_EQ(valid, Interval(0, 100));  // not narrowed
        return phen;
    }
};

TEST_F(CMatTranslation, MapsConnectedToTheShaders) {
    struct Case {
        const char* what;
        bool diffuse, opacity, vshadow, hshadow;
        // what texture.shader, opacity.shader, vshadow.shader, hshadow.shader get: d, o, v, h or - (none)
        const char* expected;
    };
    const Case cases[] = {
        {"picture and mask, no shadow maps: the mask is the vertical card's", true, true, false, false, "do o-"},
        {"a vertical shadow map wins over the mask", true, true, true, false, "do v-"},
        {"both shadow maps", true, true, true, true, "do vh"},
        {"no maps at all", false, false, false, false, "-- --"},
        {"a picture and a horizontal map", true, false, false, true, "d- -h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Maps maps;
        Mtl* m = Material(c.diffuse, c.opacity, c.vshadow, c.hshadow, maps);
        MaterialTranslation creation(host::mray::Shaders(), 0);
        const int asserts = HostAssertCount();
        imrShader* phen = Translate(m, creation);
        ASSERT_NE(phen, nullptr);
        EXPECT_EQ(HostAssertCount(), asserts);
        const char* decls[] = {"max_default_mtl_phen", "max_ShaderList", "max_ShaderList", "as_texture", "as_shadow"};
        for (int i = 0; i < 5; ++i) {
            imrShader* s = Shader(m, kPhen + i);
            ASSERT_NE(s, nullptr) << i;
            EXPECT_STREQ(s->GetDeclarationName(), decls[i]);
            EXPECT_EQ(std::string(s->GetName()), std::string(decls[i]) + "Trees (Cardels Material)");
        }
        EXPECT_EQ(Shader(m, kPhen), phen);
        auto pick = [&](char k) -> ReferenceTarget* {
            switch (k) {
            case 'd': return maps.diffuse;
            case 'o': return maps.opacity;
            case 'v': return maps.vshadow;
            case 'h': return maps.hshadow;
            default: return nullptr;
            }
        };
        EXPECT_EQ(Value(Shader(m, kTexture), "texture.shader"), pick(c.expected[0]));
        EXPECT_EQ(Value(Shader(m, kTexture), "opacity.shader"), pick(c.expected[1]));
        EXPECT_EQ(Value(Shader(m, kShadow), "vshadow.shader"), pick(c.expected[3]));
        EXPECT_EQ(Value(Shader(m, kShadow), "hshadow.shader"), pick(c.expected[4]));
        EXPECT_EQ(Value(Shader(m, kShadow), "transmission.shader"), nullptr);
        // The phenomenon: as_texture renders the surface, as_shadow the shadow, nothing else.
        EXPECT_EQ(Value(phen, "surface"), m->GetReference(kTexture));
        EXPECT_EQ(Value(phen, "shadow"), m->GetReference(kShadow));
        for (const char* none : {"photon", "displace", "volume", "environment", "contour", "photonVol", "lightMap"})
            EXPECT_EQ(Value(phen, none), nullptr) << none;
        EXPECT_EQ(phen->GetParametersParamBlock()->GetInt(3), 0);  // "opaque"
        GetMtlPhenomenonTranslation(m)->ReleaseMRShader();
    }
}

TEST_F(CMatTranslation, OneSetOfShadersPerRender) {
    Maps maps;
    Mtl* m = Material(true, true, false, false, maps);
    imrMaterialPhenomenonTranslation* tr = GetMtlPhenomenonTranslation(m);
    ASSERT_NE(tr, nullptr);
    EXPECT_EQ(tr->GetID(), IMRMTLPHENTRANSLATION_INTERFACE_ID);
    EXPECT_FALSE(tr->NeedsAutomaticParamBlock2Translation());
    EXPECT_FALSE(tr->SupportsMtlEditorSwatch());
    MaterialTranslation creation(host::mray::Shaders(), 0);
    imrShader* first = tr->GetMRShader(creation);
    ReferenceTarget* made[5];
    for (int i = 0; i < 5; ++i) made[i] = m->GetReference(kPhen + i);
    // A second request in the same render makes nothing new.
    EXPECT_EQ(tr->GetMRShader(creation), first);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m->GetReference(kPhen + i), made[i]);
    tr->ReleaseMRShader();
    for (int i = 4; i <= 8; ++i) EXPECT_EQ(m->GetReference(i), nullptr) << i;
    EXPECT_NE(m->GetReference(0), nullptr);  // the base material stays
    // The next render makes new ones.
    EXPECT_NE(tr->GetMRShader(creation), nullptr);
    tr->ReleaseMRShader();
}

// A base material other than the standard material is not translated: the
// phenomenon keeps its declaration's defaults and no shader is connected.
TEST_F(CMatTranslation, OtherBaseMaterialsAreLeftUntranslated) {
    for (const char* base : {"Multi/Sub-Object", ""}) {
        SCOPED_TRACE(*base ? base : "no base material");
        Mtl* m = NewCMat();
        if (*base) m->SetSubMtl(0, static_cast<Mtl*>(Make(base)));
        MaterialTranslation creation(host::mray::Shaders(), 0);
        const int asserts = HostAssertCount();
        imrShader* phen = Translate(m, creation);
        ASSERT_NE(phen, nullptr);
        EXPECT_EQ(HostAssertCount(), asserts);
        EXPECT_EQ(Value(phen, "surface"), nullptr);
        EXPECT_EQ(Value(phen, "shadow"), nullptr);
        EXPECT_EQ(Value(Shader(m, kTexture), "texture.shader"), nullptr);
        EXPECT_EQ(Value(Shader(m, kShadow), "vshadow.shader"), nullptr);
        GetMtlPhenomenonTranslation(m)->ReleaseMRShader();
    }
}

// Shaders whose parameters are spelled in other cases are set all the
// same; a parameter the shader does not have is an internal error, and
// nothing is set for it.
TEST_F(CMatTranslation, ParametersAreSetByNameWhateverTheCase) {
    ShaderRegistry odd(TEST_SHADERS "/odd");
    MaterialTranslation creation(odd, 0);
    Maps maps;
    Mtl* m = Material(true, true, false, true, maps);
    const int asserts = HostAssertCount();
    ::testing::internal::CaptureStderr();
    Translate(m, creation);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Value(Shader(m, kTexture), "Texture.shader"), maps.diffuse);
    EXPECT_EQ(Value(Shader(m, kTexture), "OPACITY.shader"), maps.opacity);
    EXPECT_EQ(Value(Shader(m, kShadow), "VShadow.shader"), maps.opacity);
    // "hshadow.shader" is missing: reported once.
    EXPECT_EQ(HostAssertCount(), asserts + 1);
    EXPECT_NE(log.find("CMatTranslation.cpp"), std::string::npos) << log;
    GetMtlPhenomenonTranslation(m)->ReleaseMRShader();
}

TEST_F(CMatTranslation, InternalErrors) {
    Maps maps;
    Mtl* m = Material(true, true, false, false, maps);
    imrMaterialPhenomenonTranslation* tr = GetMtlPhenomenonTranslation(m);
    ::testing::internal::CaptureStderr();
    // A shader the service cannot make: the reference stays empty.
    {
        ShaderRegistry noShadow(TEST_SHADERS "/no_shadow");
        MaterialTranslation creation(noShadow, 0);
        const int asserts = HostAssertCount();
        EXPECT_NE(tr->GetMRShader(creation), nullptr);
        EXPECT_EQ(HostAssertCount(), asserts + 1);
        EXPECT_EQ(m->GetReference(kShadow), nullptr);
        tr->ReleaseMRShader();
    }
    // Parameters for a shader that is not its phenomenon: nothing is set.
    MaterialTranslation creation(host::mray::Shaders(), 0);
    imrShader* phen = tr->GetMRShader(creation);
    imrShader* other = creation.CreateShader("max_default_mtl_phen", "");
    int asserts = HostAssertCount();
    Interval valid = FOREVER;
    tr->TranslateParameters(creation, other, 0, valid);
    EXPECT_EQ(HostAssertCount(), asserts + 1);
    EXPECT_EQ(Value(phen, "surface"), nullptr);
    // References 4 to 8 take shaders only.
    asserts = HostAssertCount();
    m->ReplaceReference(5, new ConstMap(AColor(1, 1, 1, 1)));
    EXPECT_EQ(HostAssertCount(), asserts + 1);
    ::testing::internal::GetCapturedStderr();
    tr->ReleaseMRShader();
}
}  // namespace
