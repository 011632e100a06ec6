#include "hostapp/image/Image.h"
#include "hostapp/tests/HostFixture.h"
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {
namespace fs = std::filesystem;

class RenderTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        dir_ = fs::temp_directory_path() / ("cardels_render_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // A cut-out picture: white and opaque on its left half (u < 0.5),
        // transparent on its right half; and its mask.
        Image pic(16, 16), mask(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool in = x < 8;
                uint8_t* p = pic.pixel(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = in ? 255 : 0;
                uint8_t* m = mask.pixel(x, y);
                m[0] = m[1] = m[2] = in ? 255 : 0;
                m[3] = 255;
            }
        std::string err;
        ASSERT_TRUE(WritePng(Path("pic.png"), pic, err)) << err;
        ASSERT_TRUE(WritePng(Path("mask.png"), mask, err)) << err;
    }
    void TearDown() override {
        fs::remove_all(dir_);
        HostTest::TearDown();
    }
    std::string Path(const char* name) { return (dir_ / name).string(); }
    // A scene: a red ground plane (200 x 200) at z = 0, a 40 x 40 card at
    // z = 20 with the cut-out picture, a camera straight above looking down,
    // a light straight above.
    std::string Scene(const std::string& light, const std::string& shadowType) {
        return "local dir = '" + dir_.string() + "/'\n" + R"(
            local ground = host.create("Plane"); ground.width = 200; ground.length = 200
            local red = host.new("Standard"); red.diffuse = {1, 0, 0}; red.specularLevel = 0
            ground.material = red
            local card = host.create("Plane"); card.width = 40; card.length = 40; card.position = {0, 0, 20}
            card.widthsegs = 1; card.lengthsegs = 1
            local white = host.new("Standard"); white.specularLevel = 0
            local pic = host.new("Bitmap"); pic.filename = dir .. "pic.png"
            local mask = host.new("Bitmap"); mask.filename = dir .. "mask.png"
            white.diffuseMap = pic; white.opacityMap = mask
            card.material = white
            local cam = host.create("Free Camera"); cam.position = {0, 0, 300}; cam.fov = 15
            local light = host.create(")" +
               light + R"(")
            light.position = {0, 0, 200}; light.shadows = true; light.shadowType = ")" +
               shadowType + R"("
            light.hotspot = 150; light.falloff = 160
            function render(name) return host.render{camera = "Camera01", width = 100, height = 100, out = dir .. name, progress = false, ambient = {0, 0, 0}, background = {0, 0, 1}} end
        )";
    }
    // Red, green, blue of a pixel of a rendered picture.
    std::array<int, 3> Pixel(const char* name, int x, int y) {
        Image img;
        std::string err;
        EXPECT_TRUE(ReadPng(Path(name), img, err)) << err;
        if (img.empty()) return {-1, -1, -1};
        const uint8_t* p = img.pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    fs::path dir_;
};

// The camera looks straight down from 300 with 15 degrees across 100
// pixels: the card (x -20..20 at z = 20) spans about pixels 23..77, its
// opaque left half below pixel 50; the ground fills the picture.
TEST_F(RenderTest, CutOutsShowWhatLiesBehindAndShadeTheOpaquePart) {
    ASSERT_EQ(Run(Scene("Directional Light", "Ray Traced") + "render('a.png')"), "");
    auto opaque = Pixel("a.png", 40, 50), cut = Pixel("a.png", 60, 50), ground = Pixel("a.png", 90, 50);
    EXPECT_GT(opaque[0], 200);  // white card, lit from above
    EXPECT_GT(opaque[1], 200);
    EXPECT_GT(cut[0], 100);  // the red ground through the cut-out...
    EXPECT_LT(cut[1], 30);
    EXPECT_GT(ground[0], 200);  // ...which is lit where nothing is above it
    EXPECT_LT(ground[2], 30);
}

TEST_F(RenderTest, RayTracedShadowsTakeTheCutOutsShapeShadowMapsTheRectangle) {
    // The sun comes in at 45 degrees from -X: the card's shadow falls 20
    // units towards +X, the opaque half's on ground x 0..20 (pixels 50..75),
    // the cut-out half's on x 20..40 (pixels 75..100), seen past the card.
    const std::string tilt = "light.rotation = {0, -45, 0}; light.hotspot = 400; light.falloff = 410\n";
    ASSERT_EQ(Run(Scene("Directional Light", "Ray Traced") + tilt + "render('rt.png')"), "");
    ASSERT_EQ(Run("host.reset()\n" + Scene("Directional Light", "Shadow Map") + tilt + "render('sm.png')"), "");
    for (const char* pic : {"rt.png", "sm.png"}) {
        SCOPED_TRACE(pic);
        EXPECT_LT(Pixel(pic, 62, 50)[0], 40);   // under the opaque half's shadow, seen through the cut-out
        EXPECT_GT(Pixel(pic, 20, 50)[0], 150);  // ground beside the card, lit
    }
    // Where only the cut-out half stands between ground and sun: lit when
    // the shadow follows the picture, shadowed by the map's rectangle.
    EXPECT_GT(Pixel("rt.png", 88, 50)[0], 150);
    EXPECT_LT(Pixel("sm.png", 88, 50)[0], 40);
}

TEST_F(RenderTest, ANodeThatCastsNoShadowIsSeenButLetsTheLightThrough) {
    const std::string tilt =
        "light.rotation = {0, -45, 0}; light.hotspot = 400; light.falloff = 410\n"
        "card.castShadows = false\n";
    for (const char* type : {"Ray Traced", "Shadow Map"}) {
        SCOPED_TRACE(type);
        ASSERT_EQ(Run("host.reset()\n" + Scene("Directional Light", type) + tilt + "render('n.png')"), "");
        EXPECT_GT(Pixel("n.png", 40, 50)[1], 150);  // the card's opaque half is still seen
        EXPECT_GT(Pixel("n.png", 62, 50)[0], 150);  // the ground under where its shadow fell is lit
    }
}

TEST_F(RenderTest, SpotConeAndOmniLight) {
    ASSERT_EQ(
        Run(Scene("Spot Light", "Ray Traced") +
            "light.hotspot = 10; light.falloff = 12; host.getNode('Plane02').renderable = false; render('spot.png')"),
        "");
    EXPECT_GT(Pixel("spot.png", 50, 50)[0], 150);  // inside the narrow cone
    EXPECT_LT(Pixel("spot.png", 80, 50)[0], 10);   // outside it
    ASSERT_EQ(Run("host.reset()\n" + Scene("Omni Light", "Shadow Map") + "render('omni.png')"), "");
    EXPECT_LT(Pixel("omni.png", 40, 50)[0] + Pixel("omni.png", 90, 90)[0], 600);
    EXPECT_GT(Pixel("omni.png", 90, 50)[0], 100);
}

TEST_F(RenderTest, MultiSubObjectChoosesByFaceMaterial) {
    ASSERT_EQ(Run(Scene("Directional Light", "Ray Traced") + R"(
        local multi = host.new("Multi/Sub-Object")
        local green = host.new("Standard"); green.diffuse = {0, 1, 0}; green.specularLevel = 0
        multi.materialList = {green, red}
        host.getNode('Plane01').material = multi
        render('multi.png')
    )"),
              "");
    auto g = Pixel("multi.png", 90, 50);  // the ground's faces have material index 0
    EXPECT_LT(g[0], 30);
    EXPECT_GT(g[1], 200);
}

TEST_F(RenderTest, TargetCameraAimsAtItsTarget) {
    ASSERT_EQ(Run(R"(
        local cam = host.create("Target Camera")
        assert(cam.target and cam.target.name == "Camera01.Target")
        cam.position = {100, 0, 0}
        cam.target.position = {0, 0, 0}
        local m = host.mesh(host.create("Plane"))
        assert(cam.fov > 44 and cam.fov < 46, cam.fov)
    )"),
              "");
    INode* cam = GetCOREInterface()->GetINodeByName("Camera01");
    ASSERT_NE(cam, nullptr);
    Matrix3 tm = cam->GetNodeTM(0);
    // The camera looks down its -Z: towards -X here.
    EXPECT_NEAR(tm.GetRow(2).x, 1, 1e-5);
    EXPECT_NEAR(tm.GetRow(0).z, 0, 1e-5);  // X stays level
}

TEST_F(RenderTest, ErrorsNameTheProblem) {
    EXPECT_NE(Run("host.render{camera = 'Nobody', width = 10, height = 10}").find("no node named \"Nobody\""),
              std::string::npos);
    EXPECT_NE(Run("host.create('Plane'); host.render{camera = 'Plane01', width = 10, height = 10}")
                  .find("\"Plane01\" is not a camera"),
              std::string::npos);
    EXPECT_NE(
        Run("host.create('Free Camera'); host.render{camera = 'Camera01', width = 0, height = 10}").find("image size"),
        std::string::npos);
    EXPECT_NE(Run("host.create('Free Camera'); host.render{camera = 'Camera01', width = 4, height = 4, out = "
                  "'/nonexistent/x.png'}")
                  .find("/nonexistent/x.png"),
              std::string::npos);
    EXPECT_NE(Run("local l = host.create('Omni Light'); l.shadowType = 'Nonsense'").find("shadowType"),
              std::string::npos);
}

}  // namespace

namespace {
TEST_F(RenderTest, CommandLineRendersAScriptOrASavedScene) {
    const std::string script = Path("scene.lua"), scene = Path("scene.cdl");
    {
        std::ofstream f(script);
        f << "local g = host.create('Plane'); local c = host.create('Free Camera'); c.position = {0, 0, 300}\n"
          << "host.create('Omni Light').position = {0, 0, 100}\nhost.save('" << scene << "')\n";
    }
    const std::string exe = CARDELHOST_EXE;
    auto render = [&](const std::string& file, const char* out, const char* camera) {
        std::string cmd =
            exe + " render " + file + " --camera " + camera + " --size 32x24 -o " + Path(out) + " 2>/dev/null";
        return std::system(cmd.c_str());
    };
    EXPECT_EQ(render(script, "from_script.png", "Camera01"), 0);
    EXPECT_EQ(render(scene, "from_scene.png", "Camera01"), 0);
    Image a, b;
    std::string err;
    ASSERT_TRUE(ReadPng(Path("from_script.png"), a, err)) << err;
    ASSERT_TRUE(ReadPng(Path("from_scene.png"), b, err)) << err;
    EXPECT_EQ(a.width, 32);
    EXPECT_EQ(a.rgba, b.rgba);
    EXPECT_NE(render(scene, "none.png", "Nobody"), 0);
    EXPECT_FALSE(fs::exists(Path("none.png")));
    // Arguments are for a scene script only.
    EXPECT_NE(std::system((exe + " render " + scene + " extra --camera Camera01 --size 8x8 -o " + Path("x.png") +
                           " 2>/dev/null")
                              .c_str()),
              0);
    EXPECT_FALSE(fs::exists(Path("x.png")));
}

// A script that renders by itself when run leaves the rendering to
// `cardelhost render`: the scene is rendered once, into the file asked for,
// with the light and sky the script set, and nothing else is written.
TEST_F(RenderTest, CommandLineRendersAScriptOnceIntoTheFileAskedFor) {
    const std::string script = Path("scene.lua");
    {
        std::ofstream f(script);
        f << "assert(arg[1] == 'hello', 'the script gets its arguments')\n"
          << "local p = host.create('Plane'); p.width = 10; p.length = 10\n"
          << "host.create('Free Camera').position = {0, 0, 300}\n"
          << "host.background = {0, 1, 0}\n"
          << "if host.command ~= 'render' then host.render{camera = 'Camera01', width = 8, height = 8, out = "
             "'own.png'} end\n";
    }
    const fs::path work = dir_ / "work";
    fs::create_directories(work);
    const std::string cmd = "cd " + work.string() + " && " + CARDELHOST_EXE + " render " + script +
                            " hello --camera Camera01 --size 16x12 -o asked.png 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::vector<std::string> written;
    for (const auto& e : fs::directory_iterator(work)) written.push_back(e.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{"asked.png"});
    Image img;
    std::string err;
    ASSERT_TRUE(ReadPng((work / "asked.png").string(), img, err)) << err;
    EXPECT_EQ(img.width, 16);
    const uint8_t* corner = img.pixel(0, 0);
    EXPECT_EQ((std::array<int, 3>{corner[0], corner[1], corner[2]}), (std::array<int, 3>{0, 255, 0}));
    // Run as a script of its own, it renders by itself.
    const std::string run = "cd " + work.string() + " && " + CARDELHOST_EXE + " run " + script + " hello 2>/dev/null";
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_TRUE(fs::exists(work / "own.png"));
}

// The render environment: what renders use for ambient light and background
// unless they name their own; a reset brings back the host's.
TEST_F(RenderTest, TheEnvironmentSetsTheSkyUntilAResetOrARenderOfItsOwn) {
    const std::string dir = dir_.string() + "/";
    EXPECT_EQ(Run("host.create('Free Camera').position = {0, 0, 300}\n"
                  "host.background = {1, 0, 0}\n"
                  "host.render{camera = 'Camera01', width = 4, height = 4, out = '" +
                  dir +
                  "env.png', progress = false}\n"
                  "host.render{camera = 'Camera01', width = 4, height = 4, out = '" +
                  dir +
                  "own.png', progress = false, background = {0, 0, 1}}\n"
                  "assert(host.background[1] == 1 and host.background[3] == 0)\n"
                  "host.reset()\n"
                  "assert(host.background[1] < 1 and host.background[3] > 0.5, 'a reset brings back the host sky')\n"
                  "assert(host.command == nil)\n"),
              "");
    EXPECT_EQ(Pixel("env.png", 1, 1), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Pixel("own.png", 1, 1), (std::array<int, 3>{0, 0, 255}));
    EXPECT_NE(Run("host.command = 'render'").find("no settable field 'command'"), std::string::npos);
}
}  // namespace

namespace {
// The card, all white and opaque, turned 30 degrees about Z: its outline
// crosses the pixels at every offset. Lit straight from above, every
// surface seen is pure: the white card (green 255), the red ground (green
// 0). Only a pixel that mixes several samples across the outline has a
// green in between.
TEST_F(RenderTest, EdgesAreAntialiasedUnlessOneSampleIsAskedFor) {
    auto mixedPixels = [&](const char* name) {
        Image img;
        std::string err;
        EXPECT_TRUE(ReadPng(Path(name), img, err)) << err;
        int mixed = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) mixed += img.pixel(x, y)[1] > 20 && img.pixel(x, y)[1] < 235;
        return mixed;
    };
    const std::string scene = Scene("Directional Light", "Ray Traced") +
                              "card.rotation = {0, 0, 30}\n"
                              "local plain = host.new('Standard'); plain.diffuse = {1, 1, 1}; plain.specularLevel = 0\n"
                              "card.material = plain\n";
    ASSERT_EQ(Run(scene + "render('default.png')\n" +
                  "host.render{camera = 'Camera01', width = 100, height = 100, out = dir .. 'one.png', samples = 1,"
                  " progress = false, ambient = {0, 0, 0}}\n" +
                  "host.render{camera = 'Camera01', width = 100, height = 100, out = dir .. 'three.png', samples = 3,"
                  " progress = false, ambient = {0, 0, 0}}\n"),
              "");
    EXPECT_EQ(mixedPixels("one.png"), 0);
    EXPECT_GT(mixedPixels("default.png"), 40);
    EXPECT_GT(mixedPixels("three.png"), 40);
    // Away from any outline a pixel is what its middle shows.
    EXPECT_EQ(Pixel("default.png", 45, 50), Pixel("one.png", 45, 50));
    EXPECT_EQ(Pixel("default.png", 95, 95), Pixel("one.png", 95, 95));

    // `cardelhost render` antialiases too, unless told --samples 1.
    const std::string script = Path("scene.lua");
    std::ofstream(script) << scene;
    const std::string cli = std::string(CARDELHOST_EXE) + " render " + script + " --camera Camera01 --size 100x100 -o ";
    ASSERT_EQ(std::system((cli + Path("cli.png") + " 2>/dev/null").c_str()), 0);
    ASSERT_EQ(std::system((cli + Path("cli1.png") + " --samples 1 2>/dev/null").c_str()), 0);
    EXPECT_GT(mixedPixels("cli.png"), 40);
    EXPECT_EQ(mixedPixels("cli1.png"), 0);
}
}  // namespace
