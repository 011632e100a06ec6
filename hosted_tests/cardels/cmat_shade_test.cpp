// Shading with the Cardels Material through a shading context whose node
// is a real Cardels node (or the host's Arbora node): face classes, the
// invisible shadow cards, shadow masks, the illumination bend and the tint.
#include "CMatTestSupport.h"
#include "hostapp/builtins/arbora/ArboraParams.h"
#include "shared/CardelsParamIds.h"
#include "shared/ClassifyCardelFace.h"
#include "shared/host/DerivedObject.h"

namespace {
using K = CardelFaceKind;

bool Near(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) < 1e-5f && std::fabs(a.g - b.g) < 1e-5f && std::fabs(a.b - b.b) < 1e-5f;
}
std::string Str(const Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Three cardels of one plane, `tesselate` 0: six faces each (two plane
// faces, two of the vertical card, two of the quad), both shadow switches
// on as a build leaves them. The material's base is a probe.
class CMatShading : public CMatTest {
protected:
    void SetUp() override {
        CMatTest::SetUp();
        node = NewNode();
        obj = ObjectOf(node);
        AddAt(obj, {0, 100, 200});
        mat = NewCMat();
        base = new ProbeMtl;
        mat->SetSubMtl(0, base);
        node->SetMtl(mat);
        MeshOf(obj);
    }
    TCardelsLayout& Layout() { return Data(obj)->Layout(); }
    ShadeOutput Shade(int face, int mode = SCMODE_NORMAL) { return ShadeAt(node, face, mode); }
    ShadeOutput ShadeAt(INode* n, int face, int mode = SCMODE_NORMAL) {
        TestShadeContext sc(n, face, mode);
        mat->Shade(sc);
        return sc.out;
    }
    // Every cardel gets the tint factor p and the colour c at the next build.
    void TintAll(int p, const Color& c) {
        IParamBlock2* tr = obj->GetParamBlockByID(kTransformParams);
        tr->SetValue(pb_tintmin, 0, p);
        tr->SetValue(pb_tintmax, 0, p);
        tr->SetValue(pb_tintcolor1, 0, c);
        tr->SetValue(pb_tintcolor2, 0, c);
        MeshOf(obj);
    }
    INode* node = nullptr;
    Object* obj = nullptr;
    Mtl* mat = nullptr;
    ProbeMtl* base = nullptr;
};

TEST_F(CMatShading, FacesOfAnUntesselatedOnePlaneCardel) {
    const K kinds[6] = {K::Plane, K::Plane, K::VerticalShadow, K::VerticalShadow, K::HorizontalShadow,
                        K::HorizontalShadow};
    for (int f = 0; f < 18; ++f) {
        const CardelFace c = classifyCardelFace(node, f);
        EXPECT_EQ(c.kind, kinds[f % 6]) << f;
        EXPECT_TRUE(c.vOn && c.hOn);
        EXPECT_EQ(c.cardels, Data(obj));
        EXPECT_EQ(c.arbora, nullptr);
        EXPECT_EQ(c.item, f / 6);
    }
    // Below a modifier stack the object is found all the same.
    node->SetObjectRef(CreateDerivedObject(obj));
    EXPECT_EQ(classifyCardelFace(node, 9).kind, K::VerticalShadow);
    EXPECT_EQ(classifyCardelFace(node, 9).cardels, Data(obj));
}

TEST_F(CMatShading, ShadowCardsAreInvisibleAndOnlyTheyCastShadows) {
    auto* vmap = new ConstMap(AColor(0.9f, 0.6f, 0.3f));  // covers (0.9 + 0.6 + 0.3) / 3 = 0.6
    auto* hmap = new ConstMap(AColor(0.2f, 0.2f, 0.2f));
    Listener holdV(vmap), holdH(hmap);  // keeps the maps while the material lets go of them
    const Color probe = base->colour, through = base->shadowTransmission;
    const Color black(0, 0, 0), white(1, 1, 1), none(0, 0, 0);
    struct Case {
        const char* what;
        int vshadow, hshadow;
        bool vmap, hmap;
        int face, mode;
        Color c, t;
    };
    const Case cases[] = {
        // normal shading
        {"plane face", 1, 1, false, false, 0, SCMODE_NORMAL, probe, none},
        {"vertical card", 1, 1, true, true, 2, SCMODE_NORMAL, black, white},
        {"vertical card, 2nd cardel", 1, 1, true, true, 9, SCMODE_NORMAL, black, white},
        {"horizontal quad", 1, 1, true, true, 5, SCMODE_NORMAL, black, white},
        {"vertical card, only hshadow on", 0, 1, false, false, 3, SCMODE_NORMAL, black, white},
        {"both off: a plane face", 0, 0, false, false, 4, SCMODE_NORMAL, probe, none},
        // shadow shading
        {"plane face casts nothing", 1, 1, true, true, 1, SCMODE_SHADOW, black, white},
        {"vertical card, masked", 1, 1, true, false, 2, SCMODE_SHADOW, black, Color(0.4f, 0.4f, 0.4f)},
        {"vertical card, no mask: the base's shadow", 1, 1, false, true, 3, SCMODE_SHADOW, black, through},
        {"vertical card, switch off: the base's shadow", 0, 1, true, true, 3, SCMODE_SHADOW, black, through},
        {"horizontal quad without a mask casts nothing", 1, 1, true, false, 4, SCMODE_SHADOW, white, white},
        {"horizontal quad, masked", 1, 1, false, true, 11, SCMODE_SHADOW, black, Color(0.8f, 0.8f, 0.8f)},
        {"horizontal quad, switch off: the base's shadow", 1, 0, true, true, 5, SCMODE_SHADOW, black, through},
        {"both off: plane face, the base's shadow", 0, 0, true, true, 0, SCMODE_SHADOW, black, through},
        {"both off: card face, the base's shadow", 0, 0, true, true, 2, SCMODE_SHADOW, black, through},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Layout().vshadow = k.vshadow;
        Layout().hshadow = k.hshadow;
        mat->SetSubTexmap(0, k.vmap ? vmap : nullptr);
        mat->SetSubTexmap(1, k.hmap ? hmap : nullptr);
        const ShadeOutput out = Shade(k.face, k.mode);
        EXPECT_TRUE(Near(out.c, k.c)) << Str(out.c);
        EXPECT_TRUE(Near(out.t, k.t)) << Str(out.t);
    }
}

// A shadow ray that left a face of a cardel passes that cardel's own cards
// and is stopped by every other cardel's.
TEST_F(CMatShading, ACardelsCardsDoNotShadowTheCardelItself) {
    auto* full = new ConstMap(AColor(1, 1, 1));  // a mask that casts full shadow
    Listener hold(full);
    mat->SetSubTexmap(0, full);
    mat->SetSubTexmap(1, full);
    INode* other = NewNode();
    AddAt(ObjectOf(other), {0});
    MeshOf(ObjectOf(other));
    const Color passes(1, 1, 1), stopped(0, 0, 0);
    struct Case {
        const char* what;
        INode* from;
        int fromFace, face;
        Color t;
    };
    const Case cases[] = {
        {"from cardel 0, its vertical card", node, 0, 2, passes},
        {"from cardel 0, its quad", node, 1, 5, passes},
        {"from cardel 0, cardel 1's card", node, 0, 8, stopped},
        {"from cardel 1, its own card", node, 7, 9, passes},
        {"from cardel 1, cardel 0's quad", node, 6, 4, stopped},
        {"from another node's cardel 0", other, 0, 2, stopped},
        {"from nowhere the renderer names", nullptr, -1, 3, stopped},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TestShadeContext sc(node, k.face, SCMODE_SHADOW);
        sc.rayNode = k.from;
        sc.rayFace = k.fromFace;
        mat->Shade(sc);
        EXPECT_TRUE(Near(sc.out.t, k.t)) << Str(sc.out.t);
    }
}

TEST_F(CMatShading, WithoutABaseMaterialOnlyTheCardsAnswer) {
    mat->SetSubMtl(0, nullptr);
    EXPECT_TRUE(Near(Shade(0).c, Color(0, 0, 0)));
    EXPECT_TRUE(Near(Shade(0).t, Color(0, 0, 0))) << "the output stays as the renderer reset it";
    EXPECT_TRUE(Near(Shade(2).t, Color(1, 1, 1)));
    EXPECT_TRUE(Near(Shade(0, SCMODE_SHADOW).t, Color(1, 1, 1)));
    Layout().vshadow = Layout().hshadow = 0;
    EXPECT_TRUE(Near(Shade(0, SCMODE_SHADOW).t, Color(0, 0, 0)));
}

TEST_F(CMatShading, IlluminationBendsTheNormalForTheBaseAndRestoresIt) {
    IParamBlock2* pb = mat->GetParamBlock(0);
    struct Case {
        int illumination, illumself;
        Point3 seen;
    };
    const Case cases[] = {
        {0, 50, Point3(0, -1, 0)},
        {100, 50, Point3(0, 0, 0.5f)},
        {50, 100, Point3(0, -0.5f, 0.5f)},
        {100, 0, Point3(0, 0, 0)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.illumination);
        pb->SetValue(6, 0, k.illumination);
        pb->SetValue(7, 0, k.illumself);
        TestShadeContext sc(node, 6);
        mat->Shade(sc);
        EXPECT_TRUE(Near(Color(base->normalSeen), Color(k.seen))) << Str(Color(base->normalSeen));
        EXPECT_EQ(sc.Normal(), Point3(0, -1, 0));
        EXPECT_TRUE(Near(sc.out.c, base->colour)) << "the base's shading itself is untouched";
    }

    // The values are those at time 0, whenever the sample is.
    pb->SetValue(6, 0, 0);
    PB2Value v;
    v.i = 100;
    v.f = 100;
    pb->SetKey(6, Frame(10), v);
    TestShadeContext sc(node, 0);
    sc.time = Frame(10);
    mat->Shade(sc);
    EXPECT_EQ(base->normalSeen, Point3(0, -1, 0));
}

TEST_F(CMatShading, CardelsTintWeighsTheTintedAndTheUntintedColour) {
    struct Case {
        int factor;
        Color t;
        Color expected;
    };
    const Color opaque(0, 0, 0), half(0.5f, 0.5f, 0.5f);
    const Case cases[] = {
        {0, opaque, Color(0.8f, 0.8f, 0.8f)},
        {50, opaque, Color(0.8f, 0.6f, 0.6f)},
        {100, opaque, Color(0.8f, 0.4f, 0.4f)},
        // The untinted part is weighed by the opacity once more.
        {50, half, Color(0.6f, 0.4f, 0.4f)},
        {100, half, Color(0.8f, 0.4f, 0.4f)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.factor);
        TintAll(k.factor, Color(1, 0.5f, 0.5f));
        base->transparency = k.t;
        for (int face : {0, 7, 13}) {
            const ShadeOutput out = Shade(face);
            EXPECT_TRUE(Near(out.c, k.expected)) << face << " " << Str(out.c);
            EXPECT_TRUE(Near(out.t, k.t));
        }
    }
}

TEST_F(CMatShading, NoTintWithoutACardelToTakeItFrom) {
    TintAll(100, Color(1, 0.5f, 0.5f));
    const Color plain = base->colour;
    // A face beyond the last cardel.
    EXPECT_TRUE(Near(Shade(18).c, plain)) << Str(Shade(18).c);
    // No node (the material editor's sample): every face a plane, no tint.
    const CardelFace none = classifyCardelFace(nullptr, 2);
    EXPECT_EQ(none.kind, K::Plane);
    EXPECT_FALSE(none.vOn || none.hOn);
    EXPECT_TRUE(Near(ShadeAt(nullptr, 2).c, plain));
    EXPECT_TRUE(Near(ShadeAt(nullptr, 2).t, Color(0, 0, 0)));
    EXPECT_TRUE(Near(ShadeAt(nullptr, 2, SCMODE_SHADOW).t, base->shadowTransmission));
    // Another object.
    INode* plane = MakeNode("Plane");
    const CardelFace other = classifyCardelFace(plane, 3);
    EXPECT_EQ(other.kind, K::Plane);
    EXPECT_EQ(other.cardels, nullptr);
    EXPECT_TRUE(Near(ShadeAt(plane, 0).c, plain));
}

TEST_F(CMatShading, TheGBufferIDGoesToTheContextWhenSet) {
    TestShadeContext sc(node, 0);
    sc.gbufID = 9;
    mat->Shade(sc);
    EXPECT_EQ(sc.gbufID, 9) << "an ID of 0 leaves the context's own";
    mat->SetGBufID(4);
    mat->Shade(sc);
    EXPECT_EQ(sc.gbufID, 4);
}

// ---------------------------------------------------------------- Arbora

// The host's Arbora object: two trees of two crossed rectangles, 2 faces
// each, then a vertical card of 2 faces and a quad of 2, 8 faces per tree.
TEST_F(CMatShading, ArboraFacesAndTint) {
    INode* n = MakeNode("Arbora");
    Object* tree = n->GetObjectRef();
    IParamBlock2* main = tree->GetParamBlockByID(kArboraMainBlock);
    IParamBlock2* material = tree->GetParamBlockByID(kArboraMaterialBlock);
    IParamBlock2* shadow = tree->GetParamBlockByID(kArboraShadowBlock);
    main->SetValue(host::arbora::kCount, 0, 2);
    main->SetValue(kArboraPlanes, 0, 1);
    auto tintAll = [&](float p) {
        material->SetValue(kArboraTintMin, 0, p);
        material->SetValue(kArboraTintMax, 0, p);
        material->SetValue(kArboraTintColor1, 0, Color(1, 0.5f, 0.5f));
        material->SetValue(kArboraTintColor2, 0, Color(1, 0.5f, 0.5f));
        MeshOf(tree);
    };
    tintAll(100);
    n->SetMtl(mat);
    IArboraObject* arbora = GetArboraObject(tree);
    ASSERT_NE(arbora, nullptr);
    ASSERT_EQ(arbora->FacesPerItem(), 8);
    ASSERT_EQ(arbora->NumItems(), 2);
    struct Case {
        int face;
        K kind;
        Color c, t;
    };
    const Color tinted(0.8f, 0.4f, 0.4f), plain(0.8f, 0.8f, 0.8f), black(0, 0, 0), clear(0, 0, 0), white(1, 1, 1);
    const Case cases[] = {
        {0, K::Plane, tinted, clear},  // tree 0, tint 100
        {3, K::Plane, tinted, clear},
        {4, K::VerticalShadow, black, white},  // invisible
        {6, K::HorizontalShadow, black, white},
        {8, K::Plane, tinted, clear},  // tree 1
        {16, K::Plane, plain, clear},  // beyond the trees
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.face);
        const CardelFace f = classifyCardelFace(n, k.face);
        EXPECT_EQ(f.kind, k.kind);
        EXPECT_EQ(f.arbora, arbora);
        EXPECT_EQ(f.cardels, nullptr);
        const ShadeOutput out = ShadeAt(n, k.face);
        EXPECT_TRUE(Near(out.c, k.c)) << Str(out.c);
        EXPECT_TRUE(Near(out.t, k.t)) << Str(out.t);
    }
    // A tint of 0 leaves the colour.
    tintAll(0);
    EXPECT_TRUE(Near(ShadeAt(n, 0).c, plain));
    // Without the vertical card the faces after the rectangles are the quad's.
    shadow->SetValue(kArboraVShadow, 0, 0);
    MeshOf(tree);
    EXPECT_EQ(classifyCardelFace(n, 4).kind, K::HorizontalShadow);
    // The off switch: plain planes, no tint, the base's shadow; found below
    // a modifier stack too.
    tintAll(100);
    shadow->SetValue(host::arbora::kShadingOff, 0, 1);
    MeshOf(tree);
    n->SetObjectRef(CreateDerivedObject(tree));
    const CardelFace f = classifyCardelFace(n, 4);
    EXPECT_EQ(f.kind, K::Plane);
    EXPECT_FALSE(f.vOn || f.hOn);
    EXPECT_EQ(f.arbora, nullptr);
    EXPECT_TRUE(Near(ShadeAt(n, 0).c, plain));
    EXPECT_TRUE(Near(ShadeAt(n, 4).c, plain));
    EXPECT_TRUE(Near(ShadeAt(n, 0, SCMODE_SHADOW).t, base->shadowTransmission));
    shadow->SetValue(host::arbora::kShadingOff, 0, 0);
    MeshOf(tree);
    EXPECT_EQ(classifyCardelFace(n, 6).arbora, arbora);
}
}  // namespace
