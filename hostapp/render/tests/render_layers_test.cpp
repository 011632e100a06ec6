// What a ray finds behind transparent surfaces: every surface beyond them,
// however close behind. Rows of invisible cards stand on a ground plane, on
// it and a little sunk into it, seen and lit at grazing angles, where the
// ground lies a hair's breadth behind the point a ray passes a card's foot.
#include "hostapp/image/Image.h"
#include "hostapp/tests/HostFixture.h"
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

class RenderLayers : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        dir_ = fs::temp_directory_path() / ("cardels_layers_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // Rows of cards 30 apart, a little askew to the view so that their
        // feet cross the pixels at every height; their tops at 5, their feet
        // on the ground, a thousandth below it or a twentieth below it in turn.
        std::ofstream obj(dir_ / "cards.obj");
        const float feet[] = {0.0f, -0.001f, -0.05f};
        int v = 0;
        for (int row = 0; row < 130; ++row) {
            const float y = -1950.0f + 30.0f * float(row), z = feet[row % 3];
            obj << "v -2000 " << y - 60 << " " << z << "\nv 2000 " << y + 60 << " " << z << "\nv 2000 " << y + 60
                << " 5\nv -2000 " << y - 60 << " 5\n";
            obj << "f " << v + 1 << " " << v + 2 << " " << v + 3 << " " << v + 4 << "\n";
            v += 4;
        }
    }
    void TearDown() override {
        fs::remove_all(dir_);
        HostTest::TearDown();
    }
    // The ground (grey, opaque, 4000 wide) with the invisible cards on it and
    // a camera 120 above it looking along it.
    std::string Scene() {
        return "local dir = '" + dir_.string() + "/'\n" + R"(
            local ground = host.create("Plane"); ground.width = 4000; ground.length = 4000
            local grey = host.new("Standard"); grey.diffuse = {0.5, 0.5, 0.5}; grey.specularLevel = 0
            ground.material = grey
            local cards = host.create("Mesh File"); cards.filename = dir .. "cards.obj"
            local clear = host.new("Standard"); clear.opacity = 0
            cards.material = clear
            local cam = host.create("Target Camera"); cam.position = {0, -2000, 120}
            cam.target.position = {0, 0, 0}; cam.fov = 30
        )";
    }
    // Pixels of exactly the background colour (blue) below the ground's far
    // edge: the first pixel of each column that is not the background.
    int LeaksBelowTheHorizon(const std::string& name) {
        Image img;
        std::string err;
        EXPECT_TRUE(ReadPng((dir_ / name).string(), img, err)) << err;
        int leaks = 0, groundPixels = 0;
        for (int x = 0; x < img.width; ++x) {
            bool sky = true;
            for (int y = 0; y < img.height; ++y) {
                const uint8_t* p = img.pixel(x, y);
                const bool background = p[0] == 0 && p[1] == 0 && p[2] == 255;
                if (!background) sky = false, ++groundPixels;
                else if (!sky) ++leaks;
            }
        }
        EXPECT_GT(groundPixels, img.width * img.height / 3) << "the ground fills the lower part of the picture";
        return leaks;
    }
    fs::path dir_;
};

// Both renderers: the host's own and the shader renderer.
const char* const kRenderers[] = {"scanline", "mental ray"};

TEST_F(RenderLayers, NoRayLeaksThroughTheGroundBehindACardsFoot) {
    for (const std::string renderer : kRenderers) {
        SCOPED_TRACE(renderer);
        ASSERT_EQ(Run("host.reset()\n" + Scene() +
                      "host.render{camera = 'Camera01', width = 400, height = 300, samples = 1, out = '" +
                      (dir_ / "cards.png").string() + "', progress = false, shadows = false, background = {0, 0, 1}, " +
                      "renderer = '" + renderer + "'}"),
                  "");
        EXPECT_EQ(LeaksBelowTheHorizon("cards.png"), 0);
    }
}

// A shadow ray that passes a card's foot on its way must still find the
// opaque roof that the card's top touches: under the roof all is shadow.
TEST_F(RenderLayers, NoShadowRayLeaksThroughARoofBehindACardsTop) {
    for (const std::string renderer : kRenderers) {
        SCOPED_TRACE(renderer);
        ASSERT_EQ(
            Run("host.reset()\nlocal renderer = '" + renderer + "'\n" + Scene() + R"(
        local roof = host.create("Plane"); roof.width = 40000; roof.length = 40000; roof.position = {0, 0, 5}
        -- A sun 0.2 degrees above the horizon, bright enough to show at that angle.
        local sun = host.create("Directional Light"); sun.shadows = true; sun.shadowType = "Ray Traced"
        sun.hotspot = 90000; sun.falloff = 91000; sun.rotation = {-89.8, 0, 0}; sun.multiplier = 1000
        host.getNode("Camera01").position = {0, -2000, 2}
        host.getNode("Camera01").target.position = {0, -1500, 0}
        host.render{camera = 'Camera01', width = 200, height = 150, samples = 1, out = ')" +
                (dir_ / "roof.png").string() + R"(', progress = false, ambient = {0, 0, 0}, background = {0, 0, 1},
                    renderer = renderer}
    )"),
            "");
        Image img;
        std::string err;
        ASSERT_TRUE(ReadPng((dir_ / "roof.png").string(), img, err)) << err;
        int lit = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) lit += img.pixel(x, y)[0] > 0;
        EXPECT_EQ(lit, 0);
    }
}
}  // namespace
