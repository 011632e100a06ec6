// A new Cardels Material over a picture shows the picture: one cardel of a
// plain orange picture, lit by a Directional Light as created (straight
// down, a sun at its highest), seen from in front and from behind.
#include "CMatTestSupport.h"
#include "hostapp/image/Image.h"
#include <array>
#include <filesystem>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

constexpr std::array<int, 3> kPicture = {204, 128, 51};

class CMatDefaultLook : public CMatTest {
protected:
    void SetUp() override {
        CMatTest::SetUp();
        dir_ = fs::temp_directory_path() / ("cmat_default_look_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        Image pic(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                uint8_t* p = pic.pixel(x, y);
                for (int c = 0; c < 3; ++c) p[c] = uint8_t(kPicture[size_t(c)]);
                p[3] = 255;
            }
        std::string err;
        ASSERT_TRUE(WritePng((dir_ / "tree.png").string(), pic, err)) << err;
    }
    void TearDown() override {
        fs::remove_all(dir_);
        CMatTest::TearDown();
    }
    // The middle of the cardel seen from y = `side` * 130, under the given
    // ambient light ("nil": the host's).
    std::array<int, 3> Seen(int side, const std::string& ambient) {
        const std::string out = (dir_ / "out.png").string();
        EXPECT_EQ(Run("host.reset()\nlocal dir = '" + dir_.string() + "/'\nlocal out = '" + out +
                      "'\nlocal side = " + std::to_string(side) + "\nlocal ambient = " + ambient + "\n" + R"(
            local tree = host.create("Cardels")
            tree.object.subcardels.create({0, 0, 0}, 40, 60, 1)
            local pic = host.new("Bitmap"); pic.filename = dir .. "tree.png"
            local leaf = host.new("Standard"); leaf.specularLevel = 0; leaf.diffuseMap = pic
            local cm = host.new("Cardels Material"); cm.material1 = leaf
            tree.material = cm
            local cam = host.create("Target Camera"); cam.position = {0, 130 * side, 30}; cam.target.position = {0, 0, 30}
            host.create("Directional Light")
            host.render{camera = "Camera01", width = 40, height = 30, out = out, progress = false, ambient = ambient}
        )"),
                  "");
        Image img;
        std::string err;
        EXPECT_TRUE(ReadPng(out, img, err)) << err;
        if (img.empty()) return {-1, -1, -1};
        const uint8_t* p = img.pixel(20, 15);
        return {p[0], p[1], p[2]};
    }
    fs::path dir_;
};

TEST_F(CMatDefaultLook, ANewMaterialShowsThePictureUnderALightFromAbove) {
    for (int side : {-1, 1}) {
        SCOPED_TRACE(side < 0 ? "in front" : "behind");
        // Without ambient light: the picture itself.
        const auto lit = Seen(side, "{0, 0, 0}");
        for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(lit[c], kPicture[c], 2) << "channel " << c;
        // The host's ambient light brightens it as it brightens the ground.
        const auto withAmbient = Seen(side, "nil");
        for (size_t c = 0; c < 3; ++c) {
            EXPECT_GE(withAmbient[c], kPicture[c]) << "channel " << c;
            EXPECT_LE(withAmbient[c], kPicture[c] * 5 / 4) << "channel " << c;
        }
    }
}
}  // namespace
