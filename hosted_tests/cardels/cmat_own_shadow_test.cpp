// A cardel's shadow cards cast its shadow on the ground, never on the
// cardel itself: one cardel of a cut-out tree on a ground plane, its cards
// placed towards a sun from the left by the Look modifier, is rendered with
// the cards on and off under each of the host's own shadow types.
#include "CMatTestSupport.h"
#include "hostapp/image/Image.h"
#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

constexpr int kTex = 32, kW = 160, kH = 120;

// The tree: a round crown on a trunk, opaque; transparent around it.
bool TreeTexel(int x, int y) {
    const float u = (float(x) + 0.5f) / kTex, v = 1 - (float(y) + 0.5f) / kTex;
    const float du = u - 0.5f, dv = v - 0.6f;
    return du * du + dv * dv < 0.35f * 0.35f || (std::fabs(du) < 0.08f && v < 0.4f);
}

class CMatOwnShadow : public CMatTest {
protected:
    void SetUp() override {
        CMatTest::SetUp();
        dir_ = fs::temp_directory_path() / ("cmat_own_shadow_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        Image pic(kTex, kTex), mask(kTex, kTex);
        for (int y = 0; y < kTex; ++y)
            for (int x = 0; x < kTex; ++x) {
                const bool in = TreeTexel(x, y);
                uint8_t *p = pic.pixel(x, y), *m = mask.pixel(x, y);
                p[0] = p[2] = 0;
                p[1] = 220;
                p[3] = in ? 255 : 0;
                m[0] = m[1] = m[2] = in ? 255 : 0;
                m[3] = 255;
            }
        std::string err;
        ASSERT_TRUE(WritePng((dir_ / "tree.png").string(), pic, err)) << err;
        ASSERT_TRUE(WritePng((dir_ / "mask.png").string(), mask, err)) << err;
    }
    void TearDown() override {
        fs::remove_all(dir_);
        CMatTest::TearDown();
    }
    // The scene lit by a sun of the given shadow type, rendered with the
    // shadow cards on or off.
    Image Render(const char* shadowType, bool cards) {
        const std::string out = (dir_ / "out.png").string();
        EXPECT_EQ(Run("host.reset()\nlocal dir = '" + dir_.string() + "/'\nlocal shadowType = '" + shadowType +
                      "'\nlocal cards = " + (cards ? "true" : "false") + "\nlocal out = '" + out + "'\n" + R"(
            local ground = host.create("Plane"); ground.width = 600; ground.length = 600
            local blue = host.new("Standard"); blue.diffuse = {0.2, 0.4, 0.9}; blue.specularLevel = 0
            ground.material = blue
            local tree = host.create("Cardels")
            tree.object.subcardels.create({0, 0, 0}, 40, 60, 1)
            local pic = host.new("Bitmap"); pic.filename = dir .. "tree.png"
            local mask = host.new("Bitmap"); mask.filename = dir .. "mask.png"
            local leaf = host.new("Standard"); leaf.specularLevel = 0; leaf.diffuseMap = pic; leaf.opacityMap = mask
            local cm = host.new("Cardels Material"); cm.material1 = leaf; cm.vshadowmap = mask; cm.hshadowmap = mask
            tree.material = cm
            local cam = host.create("Target Camera"); cam.position = {0, -130, 35}; cam.target.position = {12, 0, 25}
            cam.fov = 50
            -- A sun from the front left, 35 degrees high: the vertical card
            -- stands across the picture, the cardel's right half behind it.
            local sun = host.create("Directional Light")
            local d = {0.35, 0.67, -0.65}  -- where the sun shines, a unit vector
            sun.rotation = {math.deg(math.acos(-d[3])), 0, math.deg(math.atan(-d[1], d[2]))}
            sun.hotspot = 200; sun.falloff = 210
            sun.position = {-70, 50, 0}  -- the shadow map's middle away from the cardel
            sun.shadows = true; sun.shadowType = shadowType
            local look = host.new("Cardels Look")
            look.camera = cam; look.light = sun; look.vshadow = cards; look.hshadow = cards
            tree:addModifier(look)
            host.render{camera = "Camera01", width = 160, height = 120, samples = 1, out = out, progress = false,
                        ambient = {0.1, 0.1, 0.1}, background = {0, 0, 0}}
        )"),
                  "");
        Image img;
        std::string err;
        EXPECT_TRUE(ReadPng(out, img, err)) << err;
        return img;
    }
    fs::path dir_;
};

TEST_F(CMatOwnShadow, TheCardelIsShadedAsWithoutItsCardsAndItsShadowStaysOnTheGround) {
    for (const char* type : {"Ray Traced", "Shadow Map"}) {
        SCOPED_TRACE(type);
        const Image on = Render(type, true), off = Render(type, false);
        ASSERT_FALSE(on.empty() || off.empty());
        // The cardel's pixels, away from its outline (where the ground behind
        // shows through the picture's soft edge, in the shadow of the cards
        // or of the picture).
        auto tree = [&](int x, int y) {
            const uint8_t* p = off.pixel(std::clamp(x, 0, kW - 1), std::clamp(y, 0, kH - 1));
            return p[1] > p[0] + 20 && p[1] > p[2] + 20;
        };
        auto inside = [&](int x, int y) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (!tree(x + dx, y + dy)) return false;
            return true;
        };
        int treePixels = 0, differ = 0, groundInShadow = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint8_t *a = on.pixel(x, y), *b = off.pixel(x, y);
                if (inside(x, y)) {
                    ++treePixels;
                    differ += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
                } else if (!tree(x, y) && a[2] > 0 && a[2] < 40 && a[1] < 30) {
                    ++groundInShadow;  // ground lit by the ambient light alone
                }
            }
        EXPECT_GT(treePixels, 400);
        EXPECT_EQ(differ, 0) << "of " << treePixels << " pixels of the cardel";
        EXPECT_GT(groundInShadow, 300) << "the cards' shadow on the ground";
    }
}
}  // namespace
