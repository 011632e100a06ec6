// Files a scene names by a relative path (a Bitmap's picture, a Mesh File's
// OBJ file) are looked for beside the scene file first, then in the current
// folder; one that is in neither is an error reported once.
#include "hostapp/image/Image.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/tests/HostFixture.h"
#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;

class ScenePathsTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        dir_ = fs::temp_directory_path() / ("cardels_scene_paths_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "scene");
        fs::create_directories(dir_ / "work");
        oldCwd_ = fs::current_path();
        fs::current_path(dir_ / "work");
    }
    void TearDown() override {
        fs::current_path(oldCwd_);
        fs::remove_all(dir_);
        HostTest::TearDown();
    }
    static void Picture(const fs::path& file, uint8_t r, uint8_t g, uint8_t b) {
        Image img(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                uint8_t* p = img.pixel(x, y);
                p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
            }
        std::string err;
        ASSERT_TRUE(WritePng(file.string(), img, err)) << err;
    }
    fs::path dir_, oldCwd_;
};

TEST_F(ScenePathsTest, RelativeFilesAreLookedForBesideTheSceneFileThenInTheCurrentFolder) {
    Picture(dir_ / "scene" / "tree.png", 255, 0, 0);  // beside the scene: found first
    Picture(dir_ / "work" / "tree.png", 0, 0, 255);   // in the current folder: not used
    Picture(dir_ / "work" / "only_here.png", 0, 255, 0);
    std::ofstream(dir_ / "scene" / "ground.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    const std::string scene = (dir_ / "scene" / "forest.cdl").string();
    ASSERT_EQ(Run("host.save('" + scene + "')\n" + R"(
        local function card(file, x)
            local b = host.new("Bitmap"); b.filename = file
            local m = host.new("Standard"); m.diffuseMap = b; m.specularLevel = 0
            local p = host.create("Plane"); p.material = m; p.position = {x, 0, 0}; p.width = 60
        end
        card("tree.png", -40)
        card("only_here.png", 40)
        host.create("Mesh File").filename = "ground.obj"
        host.create("Free Camera").position = {0, 0, 300}
        host.create("Omni Light").position = {0, 0, 200}
    )" + "host.save('" +
                  scene + "')"),
              "");
    ASSERT_EQ(Run("host.reset(); assert(host.sceneFile == nil)"), "");
    host::ResetCoreInterface();
    const std::string out = (dir_ / "work" / "out.png").string();
    ASSERT_EQ(Run("host.load('" + scene + "')\n" + "assert(host.sceneFile == '" + scene +
                  "', host.sceneFile)\n"
                  "assert(#host.mesh(host.getNode('MeshFile01')).faces == 1)\n"
                  "host.render{camera = 'Camera01', width = 32, height = 32, out = '" +
                  out + "'}\n"),
              "");
    EXPECT_TRUE(host::Status().errors.empty()) << host::Status().errors.front();
    Image img;
    std::string err;
    ASSERT_TRUE(ReadPng(out, img, err)) << err;
    const uint8_t *left = img.pixel(10, 16), *right = img.pixel(21, 16);
    EXPECT_TRUE(left[0] > 100 && left[2] == 0) << "the scene's own tree.png: " << int(left[0]) << " " << int(left[2]);
    EXPECT_TRUE(right[1] > 100 && right[0] == 0) << "only_here.png from the current folder";
}

TEST_F(ScenePathsTest, AFileInNeitherPlaceIsReportedOnceAndListed) {
    ::testing::internal::CaptureStderr();
    const std::string error = Run(R"(
        local lost = host.new("Bitmap"); lost.filename = "lost.png"
        local m = host.new("Standard"); m.diffuseMap = lost; m.opacityMap = lost
        host.create("Plane").material = m
        host.create("Mesh File").filename = "lost.obj"
        host.create("Free Camera").position = {0, 0, 300}
        for i = 1, 2 do host.render{camera = "Camera01", width = 8, height = 8} end
        local e = host.status().errors
        assert(#e == 2, #e)
        assert(e[1]:find('Mesh File: cannot read "lost.obj": not found in the current folder', 1, true), e[1])
        assert(e[2]:find('Bitmap: cannot read "lost.png": not found in the current folder', 1, true), e[2])
    )");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, "");
    for (const char* file : {"\"lost.png\"", "\"lost.obj\""}) {
        const size_t first = log.find(file);
        EXPECT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.find(file, first + 1), std::string::npos) << file << " printed once:\n" << log;
    }
}
}  // namespace
