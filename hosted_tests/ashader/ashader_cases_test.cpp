// as_texture and as_shadow on the faces of a Cardels object and of an
// Arbora object, through the renderer's state: face kinds and switches,
// cut-outs and what lies behind, tints, shadow masks and the transmission
// ramp, rays of every kind, and objects the shaders know nothing of.
#include "ArboraStandIn.h"
#include "ShaderStateTest.h"
#include "shared/host/Assert.h"
#include <cmath>
#include <dlfcn.h>

namespace {
using host::mray::ShaderCall;

constexpr miColor kNone{0, 0, 0, 0};
constexpr miColor kWhite{1, 1, 1, 1};
constexpr miColor kBlack{0, 0, 0, 1};
constexpr miColor kLight{0.9f, 0.8f, 0.7f, 1};
constexpr miColor kPicture{0.8f, 0.6f, 0.4f, 0.9f};
constexpr miColor kGrey{0.8f, 0.8f, 0.8f, 1};
constexpr miColor kBehind = ShaderStateTest::kBehind;

std::string Str(const miColor& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}
bool Near(const miColor& a, const miColor& b) {
    return std::fabs(a.r - b.r) < 1e-5f && std::fabs(a.g - b.g) < 1e-5f && std::fabs(a.b - b.b) < 1e-5f &&
           std::fabs(a.a - b.a) < 1e-5f;
}
miColor Times(const miColor& c, float r, float g, float b) { return {c.r * r, c.g * g, c.b * b, c.a}; }

// The missing third parameter of the as_texture cases.
constexpr miColor kUnused{0, 0, 0, -1};

struct Case {
    const char* what;
    int face;
    miRay_type ray;
    miColor p0, p1, p2;  // the parameters in the declaration's order (as_texture: p2 is kUnused)
    miColor result;
    miBoolean answer;
};

class AShaderCases : public ShaderStateTest {
protected:
    // Three cardels of one plane, `tesselate` 0: six faces each (two plane
    // faces, two of the vertical card, two of the quad), both shadow
    // switches on as a build leaves them.
    INode* Cardels() {
        INode* n = NewNode();
        AddAt(ObjectOf(n), {0, 100, 200});
        return n;
    }
    void Check(const Case* cases, size_t n, INode* node) {
        for (size_t i = 0; i < n; ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.what);
            ShaderCall& call =
                c.p2.a == kUnused.a ? Shader("as_texture", {c.p0, c.p1}) : Shader("as_shadow", {c.p0, c.p1, c.p2});
            const Outcome out = Shade(call, node, c.face, c.ray, kLight);
            EXPECT_TRUE(Near(out.result, c.result)) << Str(out.result) << " wanted " << Str(c.result);
            EXPECT_EQ(out.answer, c.answer);
        }
    }
    // The shadow cases name three parameters, the texture cases two.
    static bool IsShadowCase(const Case& c) { return c.p2.a != -1; }
};

TEST_F(AShaderCases, CardelsFaces) {
    INode* n = Cardels();
    Prepare();
    const miColor half{0.5f, 0.5f, 0.5f, 0.5f};
    const Case cases[] = {
        // as_texture
        {"plane face, opaque: the picture with its alpha", 0, miRAY_EYE, kPicture, kWhite, kUnused, kPicture, miTRUE},
        {"opacity 0: what lies behind", 1, miRAY_EYE, kPicture, kNone, kUnused, kBehind, miTRUE},
        {"half opacity: a blend of all four channels",
         6,
         miRAY_EYE,
         kPicture,
         half,
         kUnused,
         {0.45f, 0.4f, 0.35f, 0.45f},
         miTRUE},
        {"shadow ray at as_texture", 0, miRAY_SHADOW, kPicture, kWhite, kUnused, kNone, miTRUE},
        {"displacement at as_texture", 0, miRAY_DISPLACE, kPicture, kWhite, kUnused, kNone, miTRUE},
        {"vertical shadow face: unseen", 2, miRAY_EYE, kPicture, kWhite, kUnused, kBehind, miTRUE},
        {"horizontal shadow face: unseen", 5, miRAY_EYE, kPicture, kWhite, kUnused, kBehind, miTRUE},
        {"vertical shadow face of the third cardel", 15, miRAY_EYE, kPicture, kWhite, kUnused, kBehind, miTRUE},
        // as_shadow (vshadow, hshadow, transmission)
        {"plane face: the light passes", 0, miRAY_SHADOW, kWhite, kWhite, kWhite, kLight, miTRUE},
        {"white vertical mask blocks", 2, miRAY_SHADOW, kWhite, kBlack, kWhite, {0, 0, 0, 1}, miFALSE},
        {"three-quarter grey lets half through",
         3,
         miRAY_SHADOW,
         {0.75f, 0.75f, 0.75f, 1},
         kBlack,
         kWhite,
         Times(kLight, 0.5f, 0.5f, 0.5f),
         miTRUE},
        {"black mask, transmission alpha 0.5: the transmission's colour",
         2,
         miRAY_SHADOW,
         kBlack,
         kWhite,
         {0.4f, 0.5f, 0.25f, 0.5f},
         Times(kLight, 0.4f, 0.5f, 0.25f),
         miTRUE},
        {"the horizontal quad takes the horizontal mask",
         4,
         miRAY_SHADOW,
         kBlack,
         kWhite,
         kWhite,
         {0, 0, 0, 1},
         miFALSE},
        {"and not the vertical one", 5, miRAY_SHADOW, kWhite, kBlack, kWhite, kLight, miTRUE},
        {"eye ray at as_shadow", 2, miRAY_EYE, kWhite, kWhite, kWhite, kNone, miTRUE},
    };
    Check(cases, std::size(cases), n);

    // With both switches off every face is a plane face: seen, and casting
    // nothing. A new render, with the switches as a Look modifier leaves
    // them when it turns the shadows off (a build would turn them on again).
    Prepare();
    TCardelsLayout& L = Data(ObjectOf(n))->Layout();
    L.vshadow = L.hshadow = 0;
    const Case off[] = {
        {"switches off: the card is a plane", 2, miRAY_EYE, kPicture, kWhite, kUnused, kPicture, miTRUE},
        {"switches off: the mask casts nothing", 2, miRAY_SHADOW, kWhite, kWhite, kWhite, kLight, miTRUE},
    };
    Check(off, std::size(off), n);
}

// The texture and the masks connected to host maps, as the translation
// connects them.
TEST_F(AShaderCases, ConnectedMapsAreEvaluated) {
    INode* n = Cardels();
    Prepare();
    ShaderCall& texture = Shader("as_texture", {kWhite, kWhite});
    Connect(texture, 0, new ConstMap(AColor(0.2f, 0.4f, 0.6f, 1)));
    Connect(texture, 16, new ConstMap(AColor(0.5f, 0.5f, 0.5f, 0.5f)));
    const Outcome seen = Shade(texture, n, 0, miRAY_EYE);
    EXPECT_TRUE(Near(seen.result, {0.15f, 0.3f, 0.45f, 0.5f})) << Str(seen.result);
    ShaderCall& shadow = Shader("as_shadow", {kBlack, kBlack, kWhite});
    Connect(shadow, 0, new ConstMap(AColor(1, 1, 1, 1)));
    const Outcome blocked = Shade(shadow, n, 2, miRAY_SHADOW, kLight);
    EXPECT_EQ(blocked.answer, miFALSE);
    EXPECT_TRUE(Near(blocked.result, {0, 0, 0, 1})) << Str(blocked.result);
}

// The tint of each cardel, a plain blend between the colour and the tinted
// colour, whatever the opacity.
TEST_F(AShaderCases, CardelsTint) {
    struct TintCase {
        int factor;
        miColor result;
    };
    const TintCase cases[] = {{100, {0.8f, 0.4f, 0.4f, 1}}, {50, {0.8f, 0.6f, 0.6f, 1}}, {0, kGrey}};
    for (const TintCase& c : cases) {
        SCOPED_TRACE(c.factor);
        INode* n = Cardels();
        ASSERT_EQ(Run("local o = host.getNode('" + std::string(n->GetName()) + "').object\n" +
                      "o.tintmin = " + std::to_string(c.factor) + "; o.tintmax = " + std::to_string(c.factor) +
                      "; o.tintcolor1 = {1, 0.5, 0.5}; o.tintcolor2 = {1, 0.5, 0.5}"),
                  "");
        Prepare();
        const Outcome out = Shade(Shader("as_texture", {kGrey, kWhite}), n, 12, miRAY_EYE);
        EXPECT_TRUE(Near(out.result, c.result)) << Str(out.result);
        GetCOREInterface()->DeleteNode(n);
    }
}

// The host's Arbora object: two trees of two crossed rectangles (2 faces
// each), a vertical card of 2 faces and a quad of 2, 8 faces per tree.
TEST_F(AShaderCases, ArboraFaces) {
    INode* n = MakeNode("Arbora");
    n->SetName("Forest");
    auto set = [&](const std::string& values) {
        ASSERT_EQ(Run("local o = host.getNode('Forest').object\n" + values), "");
        Prepare();
    };
    set("o.count = 2; o.planes = 1; o.tintmin = 100; o.tintmax = 100;"
        "o.tintcolor1 = {1, 0.5, 0.5}; o.tintcolor2 = {1, 0.5, 0.5}");
    const miColor tinted{0.8f, 0.4f, 0.4f, 1};
    const Case cases[] = {
        {"tree 0 (tint 100)", 0, miRAY_EYE, kGrey, kWhite, kUnused, tinted, miTRUE},
        {"tree 0, second rectangle", 3, miRAY_EYE, kGrey, kWhite, kUnused, tinted, miTRUE},
        {"tree 1", 8, miRAY_EYE, kGrey, kWhite, kUnused, tinted, miTRUE},
        {"vertical card: unseen", 4, miRAY_EYE, kGrey, kWhite, kUnused, kBehind, miTRUE},
        {"horizontal quad: unseen", 7, miRAY_EYE, kGrey, kWhite, kUnused, kBehind, miTRUE},
        {"vertical card, white mask", 5, miRAY_SHADOW, kWhite, kBlack, kWhite, {0, 0, 0, 1}, miFALSE},
        {"horizontal quad of tree 1, white mask", 14, miRAY_SHADOW, kBlack, kWhite, kWhite, {0, 0, 0, 1}, miFALSE},
        {"rectangle: the light passes", 1, miRAY_SHADOW, kWhite, kWhite, kWhite, kLight, miTRUE},
    };
    Check(cases, std::size(cases), n);
    set("o.tintmin = 0; o.tintmax = 0");
    const Case untinted[] = {
        {"tint 0", 0, miRAY_EYE, kGrey, kWhite, kUnused, kGrey, miTRUE},
    };
    Check(untinted, std::size(untinted), n);
    // Without its vertical card the faces after the rectangles are the quad's.
    set("o.vshadow = false");
    const Case noCard[] = {
        {"face 4 is the quad's", 4, miRAY_SHADOW, kWhite, kBlack, kWhite, kLight, miTRUE},
    };
    Check(noCard, std::size(noCard), n);
    // The off switch: no shadow handling, no tint.
    set("o.shadingoff = true; o.tintmin = 100; o.tintmax = 100");
    const Case off[] = {
        {"off: seen untinted", 4, miRAY_EYE, kGrey, kWhite, kUnused, kGrey, miTRUE},
        {"off: tree 0 untinted", 0, miRAY_EYE, kGrey, kWhite, kUnused, kGrey, miTRUE},
        {"off: casts nothing", 5, miRAY_SHADOW, kWhite, kWhite, kWhite, kLight, miTRUE},
    };
    Check(off, std::size(off), n);
}

// A face beyond the object's trees is an internal error; it is shaded untinted.
TEST_F(AShaderCases, AFaceBeyondTheItemsIsReportedAndLeftUntinted) {
    auto* tree = new ArboraStandIn;
    tree->items = 1;
    INode* n = GetCOREInterface()->CreateObjectNode(tree);
    Prepare();
    const int before = HostAssertCount();
    ::testing::internal::CaptureStderr();
    const Outcome out = Shade(Shader("as_texture", {kGrey, kWhite}), n, 14, miRAY_EYE);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Near(out.result, kGrey)) << Str(out.result);
    EXPECT_EQ(HostAssertCount(), before + 1);
    EXPECT_NE(log.find("assertion failed: "), std::string::npos) << log;
    EXPECT_NE(log.find("AShader.cpp:"), std::string::npos) << log;
}

// Samples of one render alternating between the instances of a Cardels
// object and of another object: each is shaded as its own object (face 2
// is a vertical shadow face of the first cardel, a plain face of the plane).
TEST_F(AShaderCases, SamplesAlternatingBetweenObjects) {
    INode* cardels = Cardels();
    INode* plane = MakeNode("Plane");
    Prepare();
    const Point3 down(0, 0, -1);
    const ShaderCall& texture = Shader("as_texture", {kPicture, kWhite});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(Near(Shade(texture, cardels, 2, miRAY_EYE).result, kBehind));
        EXPECT_TRUE(Near(Shade(texture, plane, 2, miRAY_EYE, {}, down).result, kPicture));
        EXPECT_TRUE(Near(Shade(texture, cardels, 0, miRAY_EYE).result, kPicture));
    }
}

// Another object: the plain texture with its opacity, and every light passes.
TEST_F(AShaderCases, OtherObjectsGetThePlainTexture) {
    INode* plane = MakeNode("Plane");
    Prepare();
    const miColor half{0.5f, 0.5f, 0.5f, 0.5f};
    const Point3 down(0, 0, -1);
    const Outcome seen = Shade(Shader("as_texture", {kPicture, half}), plane, 0, miRAY_EYE, {}, down);
    EXPECT_TRUE(Near(seen.result, {0.45f, 0.4f, 0.35f, 0.45f})) << Str(seen.result);
    const Outcome shadow = Shade(Shader("as_shadow", {kWhite, kWhite, kWhite}), plane, 0, miRAY_SHADOW, kLight, down);
    EXPECT_TRUE(Near(shadow.result, kLight)) << Str(shadow.result);
    EXPECT_EQ(shadow.answer, miTRUE);
}

TEST_F(AShaderCases, BothVersionsAreOne) {
    void* lib = dlopen(CARDELS_SHADER_DIR "/shaders/AShader.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(lib, nullptr);
    for (const char* name : {"as_texture_version", "as_shadow_version"}) {
        auto version = reinterpret_cast<int (*)()>(dlsym(lib, name));
        ASSERT_NE(version, nullptr) << name;
        EXPECT_EQ(version(), 1) << name;
    }
    dlclose(lib);
}
}  // namespace
