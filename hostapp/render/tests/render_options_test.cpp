// What a render is asked for is what it does: options it does not know are
// errors, the frame asked for is the frame rendered, and a render that met
// errors on the way says so in its exit status.
#include "hostapp/image/Image.h"
#include "hostapp/tests/HostFixture.h"
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace {
namespace fs = std::filesystem;

class RenderOptionsTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        dir_ = fs::temp_directory_path() / ("cardels_render_options_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        HostTest::TearDown();
    }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    std::array<int, 3> Pixel(const char* name, int x, int y) const {
        Image img;
        std::string err;
        EXPECT_TRUE(ReadPng(Path(name), img, err)) << err;
        if (img.empty()) return {-1, -1, -1};
        const uint8_t* p = img.pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    // A camera above the origin looking down, a light, and a white plane
    // keyed to slide in from far away (frame 0) to the middle (frame 10).
    static constexpr const char* kSlidingPlane = R"(
        host.create("Free Camera").position = {0, 0, 300}
        host.create("Omni Light").position = {0, 0, 200}
        local p = host.create("Plane")
        local white = host.new("Standard"); white.diffuse = {1, 1, 1}
        p.material = white
        p:setPositionKey(0, {-1000, 0, 0})
        p:setPositionKey(10, {0, 0, 0})
    )";
    fs::path dir_;
};

TEST_F(RenderOptionsTest, AnOptionTheRendererDoesNotKnowIsAnErrorNamingTheKnownOnes) {
    const std::string out = Path("never.png");
    const struct {
        const char* options;
        const char* named;
    } cases[] = {
        {"sampels = 4", "unknown option \"sampels\""},
        {"Width = 8", "unknown option \"Width\""},
        {"[1] = 'Camera01'", "unknown option [1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const std::string error =
            Run("host.create('Free Camera')\n"
                "host.render{camera = 'Camera01', width = 8, height = 8, out = '" +
                out + "', " + c.options + "}");
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_NE(error.find("the options are camera, width, height, out, frame, samples"), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(RenderOptionsTest, TheFrameAskedForIsRenderedWithoutMovingTheScenesTime) {
    ASSERT_EQ(Run(std::string(kSlidingPlane) + "host.render{camera = 'Camera01', width = 16, height = 16, out = '" +
                  Path("f10.png") + "', frame = 10, background = {0, 0, 1}}\n" +
                  "host.render{camera = 'Camera01', width = 16, height = 16, out = '" + Path("now.png") +
                  "', background = {0, 0, 1}}\n"
                  "assert(host.time == 0)"),
              "");
    EXPECT_EQ(Pixel("now.png", 8, 8), (std::array<int, 3>{0, 0, 255})) << "frame 0: the plane is far away";
    const std::array<int, 3> f10 = Pixel("f10.png", 8, 8);
    EXPECT_GT(f10[0], 100) << "frame 10: the white plane is in the middle";
    EXPECT_NE(
        Run("host.create('Free Camera')\nhost.render{camera = 'Camera01', frame = 0/0}").find("host.render frame"),
        std::string::npos);
}

// `cardelhost render` writes its picture, and exits with status 3 when the
// host reported errors on the way (here a picture it could not find), after
// printing each of them once.
TEST_F(RenderOptionsTest, CommandLineExitsNonZeroAfterWritingWhenFilesWereMissing) {
    const std::string script = Path("scene.lua");
    {
        std::ofstream f(script);
        f << kSlidingPlane << R"(
            local missing = host.new("Bitmap"); missing.filename = "no_such_picture.png"
            local m = host.new("Standard"); m.diffuseMap = missing; m.opacityMap = missing
            local beside = host.create("Plane")
            beside.material = m
            beside.position = {80, 80, -10}
        )";
    }
    auto render = [&](const std::string& extra, const char* out) {
        const std::string cmd = std::string(CARDELHOST_EXE) + " render " + script +
                                " --camera Camera01 --size 16x16 -o " + Path(out) + extra + " 2>" + Path("log.txt");
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(render(" --frame 10", "f10.png"), 3);
    ASSERT_TRUE(fs::exists(Path("f10.png")));
    EXPECT_GT(Pixel("f10.png", 8, 8)[0], 100) << "--frame renders that frame";
    std::ifstream in(Path("log.txt"));
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string error = "Bitmap: cannot read \"no_such_picture.png\"";
    const size_t first = log.find(error);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(error, first + 1), std::string::npos) << "printed once:\n" << log;
    EXPECT_NE(log.find("wrote " + Path("f10.png") + ", but with 1 error"), std::string::npos) << log;
    EXPECT_EQ(render(" --frame ten", "ten.png"), 2);
}
}  // namespace
