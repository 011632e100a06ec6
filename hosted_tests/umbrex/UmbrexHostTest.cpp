/*
 * Writes a disc picture and its mask to a temporary directory, supplies the Lua scene that uses
 * them, and takes a render world through its shadow update. SetUp has to run before DiscScene,
 * whose text names the directory, and the script has to run before AimSun, which moves the light
 * it creates. The remaining helpers find a light's parameters, its render light and a node's
 * render ID.
 */
#include "UmbrexHostTest.h"
#include "hostapp/image/Image.h"
#include "hostapp/scene/SceneRender.h"
#include "shared/host/INode.h"
#include "shared/host/LightObject.h"
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
constexpr int kPicture = 64;

bool InDisc(int x, int y) {
    const float u = (float(x) + 0.5f) / kPicture - 0.5f, v = (float(y) + 0.5f) / kPicture - 0.5f;
    return u * u + v * v < kDiscRadius * kDiscRadius;
}
}  // namespace

// The rows are the x, y and z axes and the position. The z axis points from `at` back to `eye`,
// since the view is along -Z. The two points must differ and must not lie one above the other, or
// a zero vector would be normalised.
Matrix3 LookAt(const Point3& eye, const Point3& at) {
    const Point3 back = Normalize(eye - at), right = Normalize(CrossProd(Point3(0, 0, 1), back));
    Matrix3 m;
    m.SetRow(0, right);
    m.SetRow(1, CrossProd(back, right));
    m.SetRow(2, back);
    m.SetRow(3, eye);
    return m;
}

void UmbrexTest::SetUp() {
    HostTest::SetUp();
    // The process ID keeps test programs running at the same time out of each other's files.
    dir_ = fs::temp_directory_path() / ("umbrex_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    Image pic(kPicture, kPicture), mask(kPicture, kPicture);
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x) {
            const bool in = InDisc(x, y);
            uint8_t* p = pic.pixel(x, y);
            p[0] = 240;
            p[1] = 200;
            p[2] = 60;
            // The colour is the same everywhere and only alpha holds the disc; the mask holds it
            // in its colour channels and is opaque throughout.
            p[3] = in ? 255 : 0;
            uint8_t* m = mask.pixel(x, y);
            m[0] = m[1] = m[2] = in ? 255 : 0;
            m[3] = 255;
        }
    std::string err;
    ASSERT_TRUE(WritePng((dir_ / "disc.png").string(), pic, err)) << err;
    ASSERT_TRUE(WritePng((dir_ / "disc_mask.png").string(), mask, err)) << err;
}

void UmbrexTest::TearDown() {
    fs::remove_all(dir_);
    HostTest::TearDown();
}

std::string UmbrexTest::DiscScene() const {
    std::string xs;
    // This leaves a comma after the last number, which a Lua table allows.
    for (float x : kCardelX) xs += std::to_string(x) + ", ";
    return "local dir = '" + dir_.string() + "/'\nlocal xs = {" + xs + "}\nlocal size = " +
           std::to_string(kCardelSize) + "\n" + R"(
        local ground = host.create("Plane"); ground.name = "Ground"
        ground.width = 1200; ground.length = 1200; ground.widthsegs = 1; ground.lengthsegs = 1
        local grey = host.new("Standard"); grey.diffuse = {0.8, 0.8, 0.8}; grey.specularLevel = 0
        ground.material = grey
        local stand = host.create("Cardels"); stand.name = "Stand"
        for _, x in ipairs(xs) do stand.object.subcardels.create({x, 0, 0}, size, size, 1) end
        local pic = host.new("Bitmap"); pic.filename = dir .. "disc.png"
        local mask = host.new("Bitmap"); mask.filename = dir .. "disc_mask.png"
        local disc = host.new("Standard"); disc.specularLevel = 0; disc.diffuseMap = pic; disc.opacityMap = mask
        stand.material = disc
        local sun = host.create("Directional Light"); sun.name = "Sun"
        sun.shadows = true; sun.hotspot = 590; sun.falloff = 600
        sun.shadowType = "Umbrex"
        sun.shadow.size = 1024; sun.shadow.sample = 1
    )";
}

void UmbrexTest::AimSun(const Point3& toSun) {
    // Only the direction of toSun counts, as its length is normalised away. It must not be
    // vertical, which LookAt cannot handle.
    Matrix3 tm = LookAt(Normalize(toSun) * 600.0f, Point3(0, 0, 0));
    Node("Sun")->SetNodeTM(0, tm);
}

// Null if the node's object is not a light or the light has no shadow type; the node itself must
// not be null.
IParamBlock2* UmbrexTest::UmbrexParams(INode* light) {
    auto* l = dynamic_cast<LightObject*>(light->GetObjectRef());
    ShadowType* st = l ? l->GetShadowType() : nullptr;
    return st ? st->GetParamBlock(0) : nullptr;
}

std::unique_ptr<host::RenderWorld> UmbrexTest::UpdateWorld(const RendContext& rc, bool expectSuccess) {
    auto world = std::make_unique<host::RenderWorld>();
    std::string error;
    host::SceneRenderBegin(0);
    // EXPECT rather than ASSERT, which cannot be used in a function returning a value; it also
    // lets SceneRenderEnd run after a failure.
    EXPECT_TRUE(world->Build(0, true, error)) << error;
    const bool updated = world->UpdateShadows(rc, error);
    host::SceneRenderEnd(0);
    // Without expectSuccess the outcome is not judged either way, so a cancelled update can be
    // passed through here.
    if (expectSuccess) {
        EXPECT_TRUE(updated) << error;
    }
    return world;
}

host::RenderLight* UmbrexTest::LightOf(host::RenderWorld& world, INode* node) {
    for (const auto& l : world.Lights())
        if (l->node == node) return l.get();
    // Null when the world has no light for this node.
    return nullptr;
}

int UmbrexTest::RenderID(host::RenderWorld& world, INode* node) {
    for (int i = 0; i < world.NumRenderInstances(); ++i)
        if (world.GetRenderInstance(i)->GetINode() == node) return int(world.GetRenderInstance(i)->nodeID);
    // -1 when no render instance belongs to the node; with several, the first one's ID is
    // returned.
    return -1;
}
