// The shader renderer with the test shader library (shaders/): its
// declarations and libraries, the shaders the translation service makes,
// materials that translate themselves, parameter records and connections,
// the queries, continued rays and shadow rays, all seen in rendered pixels.
#include "hostapp/image/Image.h"
#include "hostapp/mray/MaterialTranslation.h"
#include "hostapp/mray/MrayScene.h"
#include "hostapp/mray/ShaderRegistry.h"
#include "hostapp/render/RenderWith.h"
#include "hostapp/render/core/CameraRays.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/tests/HostFixture.h"
#include "shared/host/MrShaderTranslation.h"
#include "shared/host/Mtl.h"
#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <functional>

namespace {
using namespace host::mray;

// A texture map of one colour.
class ConstMap : public Texmap {
public:
    explicit ConstMap(AColor c) : colour_(c) {}
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    AColor EvalColor(ShadeContext&) override { return colour_; }

private:
    AColor colour_;
};

ParamID ParamNamed(imrShader* s, const char* name) {
    IParamBlock2* pb = s->GetParametersParamBlock();
    for (int i = 0; i < pb->NumParams(); ++i)
        if (std::string(pb->GetParamDef(pb->IndextoID(i)).int_name) == name) return pb->IndextoID(i);
    ADD_FAILURE() << "no parameter " << name;
    return -1;
}
template <class T>
void Set(imrShader* s, const char* name, T value) {
    EXPECT_TRUE(s->GetParametersParamBlock()->SetValue(ParamNamed(s, name), 0, value)) << name;
}

// A material that translates itself into the phenomenon "t_phen" with a
// surface and a shadow shader of the declarations it is given, and lets the
// test set their parameters.
class PhenMtl : public Mtl, public imrMaterialPhenomenonTranslation {
public:
    PhenMtl(std::string surface, std::string shadow) : surface_(std::move(surface)), shadow_(std::move(shadow)) {}
    ~PhenMtl() override { DeleteAllRefs(); }
    std::function<void(imrShader* surface, imrShader* shadow)> translate;
    int gets = 0, translations = 0, releases = 0;

    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    int NumRefs() override { return 3; }
    RefTargetHandle GetReference(int i) override { return refs_[i]; }
    void SetReference(int i, RefTargetHandle t) override { refs_[i] = t; }
    BaseInterface* GetInterface(Interface_ID id) override {
        return id == IMRMTLPHENTRANSLATION_INTERFACE_ID ? static_cast<imrMaterialPhenomenonTranslation*>(this)
                                                        : Mtl::GetInterface(id);
    }

    imrShader* GetMRShader(imrShaderCreation& creation) override {
        ++gets;
        if (!refs_[0]) {
            const char* decls[3] = {"t_phen", surface_.c_str(), shadow_.c_str()};
            for (int i = 0; i < 3; ++i)
                if (imrShader* s = *decls[i] ? creation.CreateShader(decls[i], " (test)") : nullptr)
                    ReplaceReference(i, &s->GetReferenceTarget());
        }
        return GetMRShaderInterface(refs_[0]);
    }
    void ReleaseMRShader() override {
        ++releases;
        for (int i = 0; i < 3; ++i) DeleteReference(i);
    }
    bool NeedsAutomaticParamBlock2Translation() override { return false; }
    void TranslateParameters(imrTranslation&, imrShader* phen, TimeValue, Interval&) override {
        ++translations;
        if (refs_[1]) Set(phen, "surface", static_cast<Texmap*>(refs_[1]));
        if (refs_[2]) Set(phen, "shadow", static_cast<Texmap*>(refs_[2]));
        if (translate) translate(GetMRShaderInterface(refs_[1]), GetMRShaderInterface(refs_[2]));
    }
    void GetAdditionalReferenceDependencies(AdditionalDependencyTable&) override {}
    bool SupportsMtlEditorSwatch() override { return false; }
    RefTargetHandle Ref(int i) const { return refs_[i]; }

private:
    std::string surface_, shadow_;
    RefTargetHandle refs_[3] = {};
};

class MrayRender : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        if (Shaders().Folder() != TEST_SHADER_DIR) SetShaderFolder(TEST_SHADER_DIR);
    }
    // The errors the host reported besides the faults of the shader folder
    // (reported when it is first read).
    static std::vector<std::string> OtherErrors() {
        std::vector<std::string> other;
        const std::vector<std::string>& problems = Shaders().Problems();
        for (const std::string& e : host::Status().errors)
            if (std::find(problems.begin(), problems.end(), e.substr(std::string("mental ray: ").size())) ==
                problems.end())
                other.push_back(e);
        return other;
    }
    static INode* PlaneAt(float z, float size, Mtl* m) {
        INode* n = MakeNode("Plane");
        n->SetMtl(m);
        SetObjectParam(n, "width", size);
        SetObjectParam(n, "length", size);
        Matrix3 tm = TransMatrix(Point3(0, 0, z));
        n->SetNodeTM(0, tm);
        return n;
    }
    template <class T>
    static void SetObjectParam(INode* n, const char* name, T v) {
        IParamBlock2* pb = n->GetObjectRef()->GetParamBlock(0);
        ParamID id = -1;
        for (int i = 0; i < pb->NumParams(); ++i)
            if (std::string(pb->GetParamDef(pb->IndextoID(i)).int_name) == name) id = pb->IndextoID(i);
        pb->SetValue(id, 0, v);
    }
    // A camera 100 above the origin looking straight down, 45 degrees wide.
    static Matrix3 Camera() {
        INode* cam = MakeNode("Free Camera");
        Matrix3 tm = TransMatrix(Point3(0, 0, 100));
        cam->SetNodeTM(0, tm);
        return tm;
    }
    static Image Render(int size, std::string renderer = "mental ray") {
        host::RenderSettings s;
        s.renderer = std::move(renderer);
        s.camera = "Camera01";
        s.width = s.height = size;
        s.samples = 1;  // the pictures are worked out through each pixel's middle
        s.progress = false;
        s.ambient = Color(0, 0, 0);
        s.background = Color(0, 0, 0);
        Image img;
        std::string error;
        EXPECT_TRUE(host::RenderWith(s, img, error)) << error;
        return img;
    }
    static std::string Rgb(const uint8_t* p) {
        return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
    }
    static bool Near(const uint8_t* p, int r, int g, int b) {
        return std::abs(p[0] - r) <= 1 && std::abs(p[1] - g) <= 1 && std::abs(p[2] - b) <= 1;
    }
};

// Everything wrong in the shader folder is named with its file and line;
// the rest is loaded, and each library was given the renderer's handle.
TEST_F(MrayRender, TheShaderFolderIsReadAndItsFaultsNamed) {
    const ShaderRegistry& shaders = Shaders();
    const std::string dir = TEST_SHADER_DIR, lib = dir + "/shaders/mray_test_shaders.so";
    const std::vector<std::string> expected = {
        dir + "/include/broken.mi:5: \"colour\" is no parameter type (boolean, integer, scalar, vector, color, shader)",
        dir +
            "/include/broken.mi:10: \"max_ShaderList\" is declared again (first at (the host's declarations):9); "
            "this declaration is ignored",
        "shader library not loaded: " + dir + "/shaders/not_a_library.so: too short for a shared library (29 bytes)",
        dir + "/include/test.mi:22: no library of " + dir + "/shaders defines the shader \"t_nowhere\"",
        dir + "/include/test.mi:18: " + lib +
            " has version 2 of the shader \"t_old\"; its declaration states version 3",
        dir + "/include/test.mi:20: " + lib + " defines the shader \"t_unversioned\" but not \"t_unversioned_version\"",
    };
    EXPECT_EQ(shaders.Problems(), expected);
    for (const char* name : {"t_mix", "t_query", "t_behind", "t_filter"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(shaders.Find(name), nullptr);
        EXPECT_NE(shaders.Find(name)->fn, nullptr);
    }
    EXPECT_EQ(shaders.Find("t_old")->fn, nullptr);
    EXPECT_EQ(shaders.Find("t_broken"), nullptr);
    EXPECT_TRUE(shaders.Find("max_default_mtl_phen")->decl.phenomenon);
    EXPECT_EQ(shaders.Find("max_ShaderList")->decl.params.size(), 1u);  // the host's, not broken.mi's
    // The library found the renderer's functions through the handle it was given.
    void* h = dlopen(lib.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(h, nullptr);
    auto bound = reinterpret_cast<int (*)()>(dlsym(h, "mray_test_bound"));
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(bound());
    dlclose(h);
}

// The shader-creation service: host objects (texture maps) with the
// shader interface, a parameter block in the declaration's order with the
// connections beside, and nothing for an unknown declaration.
TEST_F(MrayRender, CreatedShadersCarryTheirDeclarationsParameters) {
    MaterialTranslation translation(Shaders(), 0);
    imrShaderCreation& creation = translation;
    imrShader* s = creation.CreateShader("t_mix", " #1");
    ASSERT_NE(s, nullptr);
    ReferenceTarget& obj = s->GetReferenceTarget();
    EXPECT_EQ(obj.SuperClassID(), TEXMAP_CLASS_ID);
    EXPECT_EQ(GetMRShaderInterface(&obj), s);
    EXPECT_EQ(obj.GetInterface(IMRSHADER_INTERFACE_ID)->GetID(), IMRSHADER_INTERFACE_ID);
    EXPECT_STREQ(s->GetName(), "t_mix #1");
    EXPECT_STREQ(s->GetDeclarationName(), "t_mix");
    IParamBlock2* pb = s->GetParametersParamBlock();
    std::vector<std::string> names;
    for (int i = 0; i < pb->NumParams(); ++i) names.push_back(pb->GetParamDef(pb->IndextoID(i)).int_name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"a", "a.shader", "unused", "unused.shader", "w", "w.shader", "b", "b.shader"}));
    EXPECT_EQ(pb->GetParamDef(ParamNamed(s, "a")).type, TYPE_RGBA);
    EXPECT_EQ(pb->GetParamDef(ParamNamed(s, "unused")).type, TYPE_BOOL);
    EXPECT_EQ(pb->GetParamDef(ParamNamed(s, "b.shader")).type, TYPE_TEXMAP);
    EXPECT_FLOAT_EQ(pb->GetFloat(ParamNamed(s, "w")), 0.25f);
    EXPECT_EQ(pb->GetColor(ParamNamed(s, "a")), Color(1, 0, 0));

    imrShader* phen = creation.CreateShader("max_default_mtl_phen", "");
    ASSERT_NE(phen, nullptr);
    names.clear();
    IParamBlock2* ppb = phen->GetParametersParamBlock();
    for (int i = 0; i < ppb->NumParams(); ++i) names.push_back(ppb->GetParamDef(ppb->IndextoID(i)).int_name);
    EXPECT_EQ(names, (std::vector<std::string>{"surface", "shadow", "photon", "opaque", "opaque.shader", "displace",
                                               "volume", "environment", "contour", "photonVol", "lightMap"}));
    EXPECT_EQ(ppb->GetParamDef(ParamNamed(phen, "surface")).type, TYPE_TEXMAP);
    EXPECT_EQ(creation.CreateShader("as_nothing", ""), nullptr);
    EXPECT_EQ(OtherErrors(), std::vector<std::string>{"mental ray: a shader of the declaration \"as_nothing\" was "
                                                      "asked for; no declaration has that name"});
}

// Records laid out at the declared offsets, values from the blocks,
// parameters connected to shaders and to host maps, a continued ray: every
// pixel is the colour worked out here.
TEST_F(MrayRender, ConnectedShadersAndContinuedRaysMakeThePixels) {
    auto* inner = new ConstMap(AColor(0, 0.8f, 0, 1));
    auto* ground = new PhenMtl("t_mix", "");
    auto* glass = new PhenMtl("t_behind", "");
    // The ground's t_mix: a from a second t_mix (w 0.5: half red, half
    // blue), b from a host map (green), w at its default 0.25.
    imrShader* nested = nullptr;
    ground->translate = [&](imrShader* surface, imrShader*) {
        Set(surface, "a.shader", static_cast<Texmap*>(&nested->GetReferenceTarget()));
        Set(surface, "b.shader", static_cast<Texmap*>(inner));
    };
    glass->translate = [&](imrShader* surface, imrShader*) {
        Set(surface, "keep", 0.5f);
        Set(surface, "add", Color(0.2f, 0, 0));
    };
    {
        MaterialTranslation made(Shaders(), 0);
        nested = made.CreateShader("t_mix", " (inner)");
        Set(nested, "w", 0.5f);
    }
    // Both outlive the shaders that use them (the scene's reset deletes them).
    for (ReferenceTarget* t : {static_cast<ReferenceTarget*>(inner), &nested->GetReferenceTarget()}) {
        t->SetAFlag(A_LOCK_TARGET);
        host::TrackCreated(t);
    }
    PlaneAt(0, 400, ground);
    PlaneAt(20, 400, glass);
    Camera();
    const Image img = Render(8);
    // ground = (0.5, 0, 0.5) * 0.75 + (0, 0.8, 0) * 0.25; behind the glass half of it, plus (0.2, 0, 0)
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_TRUE(Near(img.pixel(x, y), 99, 26, 48)) << x << " " << y << ": " << Rgb(img.pixel(x, y));
    // One translation of each material for the render, and its shaders let go after it.
    for (PhenMtl* m : {ground, glass}) {
        EXPECT_EQ(m->gets, 1);
        EXPECT_EQ(m->translations, 1);
        EXPECT_EQ(m->releases, 1);
        EXPECT_EQ(m->Ref(0), nullptr);
    }
    EXPECT_EQ(OtherErrors(), std::vector<std::string>());
}

// The instance's user data holds its node's handle at byte 20; the face
// is the primitive index; unknown queries are refused.
TEST_F(MrayRender, ShadersQueryTheirNodeAndFace) {
    auto* m = new PhenMtl("t_query", "");
    INode* plane = PlaneAt(0, 400, m);
    SetObjectParam(plane, "widthsegs", 1);
    SetObjectParam(plane, "lengthsegs", 1);
    m->translate = [&](imrShader* surface, imrShader*) { Set(surface, "handle", int(plane->GetHandle())); };
    Camera();
    const Image img = Render(8);
    int faces[2] = {0, 0};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint8_t* p = img.pixel(x, y);
            SCOPED_TRACE(Rgb(p));
            EXPECT_TRUE(p[0] == 0 || p[0] == 26);  // face 0 or 1
            ++faces[p[0] ? 1 : 0];
            EXPECT_EQ(p[1], 255);
            EXPECT_EQ(p[2], 255);
        }
    EXPECT_GT(faces[0], 0);
    EXPECT_GT(faces[1], 0);
}

// Every render has a number of its own, answered for its samples (and in
// their states) and, to its threads, without a state; none without a render.
TEST_F(MrayRender, EveryRenderHasANumberOfItsOwn) {
    PlaneAt(0, 400, nullptr);
    host::RenderWorld world;
    std::string error;
    ASSERT_TRUE(world.Build(0, false, error)) << error;
    ASSERT_EQ(world.NumRenderInstances(), 1);
    MaterialTranslation materials(Shaders(), 0);
    unsigned long long numbers[2] = {0, 0};
    for (unsigned long long& number : numbers) {
        MrayScene scene(world, materials, false);
        host::Surface s;
        s.found = true;
        s.node = static_cast<host::RenderNode*>(world.GetRenderInstance(0));
        s.t = 100;
        s.bary = Point3(1.0f / 3, 1.0f / 3, 1.0f / 3);
        ShadePoint sp(scene, s, Point3(0, 0, 100), Point3(0, 0, -1), 0, miRAY_EYE);
        ASSERT_TRUE(mi_query(miQ_RENDER_NUMBER, &sp.state, miNULLTAG, &number));
        EXPECT_NE(number, 0u);
        EXPECT_EQ(sp.state.render, number);
        unsigned long long fromThread = 0;
        MrayScene::SetCurrent(&scene);
        EXPECT_TRUE(mi_query(miQ_RENDER_NUMBER, nullptr, miNULLTAG, &fromThread));
        MrayScene::SetCurrent(nullptr);
        EXPECT_EQ(fromThread, number);
    }
    EXPECT_NE(numbers[0], numbers[1]);
    unsigned long long none = 0;
    EXPECT_FALSE(mi_query(miQ_RENDER_NUMBER, nullptr, miNULLTAG, &none));
}

// A sun from the side; two boards out of the camera's view cast shadows on
// the ground: one whose shadow shader filters the light, one with a half
// transparent standard material (the default phenomenon: its own shadow
// shading). A filter that lets nothing through blocks the light.
TEST_F(MrayRender, ShadowRaysRunTheCastersShadowShaders) {
    ASSERT_EQ(Run(R"(
        local g = host.create("Plane"); g.width = 400; g.length = 400
        local grey = host.new("Standard"); grey.diffuse = {0.5, 0.5, 0.5}; grey.specularLevel = 0; g.material = grey
        local a = host.create("Plane"); a.name = "A"; a.width = 40; a.length = 60; a.position = {80, -30, 50}
        local b = host.create("Plane"); b.name = "B"; b.width = 40; b.length = 60; b.position = {80, 30, 50}
        local half = host.new("Standard"); half.opacity = 50; half.specularLevel = 0; b.material = half
        local cam = host.create("Free Camera"); cam.position = {0, 0, 100}; cam.fov = 45
        local sun = host.create("Directional Light"); sun.name = "Sun"
        sun.shadows = true; sun.hotspot = 2000; sun.falloff = 2100
    )"),
              "");
    Interface* ip = GetCOREInterface();
    // The sun shines along (-1, 0, -1): its -Z axis.
    Matrix3 sunTM;
    sunTM.SetRow(0, Point3(0, 1, 0));
    sunTM.SetRow(1, Normalize(Point3(-1, 0, 1)));
    sunTM.SetRow(2, Normalize(Point3(1, 0, 1)));
    sunTM.SetRow(3, Point3(500, 0, 500));
    ip->GetINodeByName("Sun")->SetNodeTM(0, sunTM);
    Color filter(0.5f, 0.25f, 1);
    auto* board = new PhenMtl("t_behind", "t_filter");
    board->translate = [&](imrShader*, imrShader* shadow) { Set(shadow, "filter", filter); };
    ip->GetINodeByName("A")->SetMtl(board);

    const int size = 16;
    const CameraRays rays(ip->GetINodeByName("Camera01")->GetNodeTM(0), 0.7853982f, size, size);
    auto check = [&](const Image& img, const int shadowA[3]) {
        int seen[3] = {0, 0, 0};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const Point3 d = rays.direction(float(x) + 0.5f, float(y) + 0.5f);
                const Point3 p = rays.origin() + d * (-rays.origin().z / d.z);
                // Where the way to the sun crosses the boards' height.
                const float bx = p.x + 50, by = p.y;
                if (std::fabs(bx - 60) < 2 || std::fabs(by) < 2) continue;
                const int kind = bx < 60 ? 0 : by < 0 ? 1 : 2;
                const int want[3][3] = {{90, 90, 90}, {shadowA[0], shadowA[1], shadowA[2]}, {45, 45, 45}};
                ++seen[kind];
                EXPECT_TRUE(Near(img.pixel(x, y), want[kind][0], want[kind][1], want[kind][2]))
                    << x << " " << y << " kind " << kind << ": " << Rgb(img.pixel(x, y));
            }
        for (int k : seen) EXPECT_GT(k, 10);
    };
    const int filtered[3] = {45, 23, 90};
    check(Render(size), filtered);
    filter = Color(0, 0, 0);
    const int blocked[3] = {0, 0, 0};
    check(Render(size), blocked);
}

TEST_F(MrayRender, RenderersAreChosenByName) {
    Camera();
    PlaneAt(0, 400, nullptr);
    EXPECT_FALSE(Render(4, "Mental Ray").empty());  // any case
    EXPECT_FALSE(Render(4, "scanline").empty());
    host::RenderSettings s;
    s.renderer = "povray";
    s.camera = "Camera01";
    Image img;
    std::string error;
    EXPECT_FALSE(host::RenderWith(s, img, error));
    EXPECT_EQ(error, "render: there is no renderer \"povray\" (the renderers are \"scanline\" and \"mental ray\")");
    // Shadow maps are the scanline renderer's: asked of the shader renderer, refused rather than left unwritten.
    s.renderer = "mental ray";
    s.shadowMaps = "maps";
    EXPECT_FALSE(host::RenderWith(s, img, error));
    EXPECT_EQ(error, "render: the shader renderer (\"mental ray\") traces its shadows and draws no shadow maps to "
                     "write into \"maps\"; shadow maps are the scanline renderer's");
    EXPECT_EQ(Run("host.render{camera = 'Camera01', width = 4, height = 4, renderer = 'mental ray', progress = false}"),
              "");
}
}  // namespace
