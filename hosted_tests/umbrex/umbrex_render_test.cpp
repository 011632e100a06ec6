// The disc scene rendered: a sun with Umbrex shadows over a ground plane
// and a few cardels (or Arbora trees) cut out of a disc picture. Every
// ground pixel whose shadow the geometry decides is checked: the shadow has
// the disc's shape, the card's transparent corners stay lit, and with the
// host's standard shadow map in Umbrex's place the whole rectangle
// shadows. Seen from the front, the items are not darkened by their own
// cards, as they are once the exclusivity buffer is off.
#include "ArboraDouble.h"
#include "UmbrexHostTest.h"
#include "hostapp/image/Image.h"
#include "hostapp/render/Renderer.h"
#include "hostapp/render/ShadowMapRecords.h"
#include "hostapp/render/core/CameraRays.h"
#include "hostapp/runtime/CoreInterface.h"
#include "shared/host/INode.h"
#include "shared/host/Object.h"
#include "shared/host/View.h"
#include <cmath>
#include <iterator>

namespace {

const Point3 kToSun = Normalize(Point3(-0.35f, -0.8f, 1.0f));
constexpr int kSide = 256;
constexpr float kFov = 0.87266f;  // 50 degrees
// How far (in texture units) from the disc's rim and the card's border a
// point must lie to be judged: the map's and the picture's pixels.
constexpr float kMargin = 0.1f;

// An item's first rectangle: lower left, upper left, lower right corners.
struct Rect {
    Point3 c0, c1, c2;
};

// The rectangles of the items a node renders (six faces, twelve vertices
// an item, as a cardel of one plane and tesselate 0 and the Arbora double).
std::vector<Rect> RectsOf(INode* node) {
    const ObjectState& os = node->EvalWorldState(0);
    auto* geom = dynamic_cast<GeomObject*>(os.obj);
    std::vector<Rect> rects;
    if (!geom) return rects;
    View view;
    BOOL needDelete = FALSE;
    Mesh* mesh = geom->GetRenderMesh(0, node, view, needDelete);
    const Matrix3 tm = os.tm ? *os.tm : node->GetObjTMAfterWSM(0);
    for (size_t b = 0; mesh && b + 12 <= mesh->verts.size(); b += 12)
        rects.push_back({mesh->verts[b] * tm, mesh->verts[b + 1] * tm, mesh->verts[b + 2] * tm});
    if (needDelete) delete mesh;
    return rects;
}

enum class Want { Undecided, Lit, Shadowed };

// Where a point (u, v) of a card's picture lies: in the disc, in the
// transparent rest of the card, or too near a border to say.
Want Picture(float u, float v) {
    if (u < -kMargin || u > 1 + kMargin || v < -kMargin || v > 1 + kMargin) return Want::Lit;
    const float r = std::hypot(u - 0.5f, v - 0.5f);
    if (r < kDiscRadius - kMargin) return Want::Shadowed;
    if (r > kDiscRadius + kMargin && u > kMargin && u < 1 - kMargin && v > kMargin && v < 1 - kMargin)
        return Want::Lit;
    return Want::Undecided;
}

// The Umbrex shadow at ground point g: each item's card stands over its
// lower edge's middle, as wide as the item across the light's x axis and
// as high as the item, facing the light.
Want CardShadow(const Point3& g, const std::vector<Rect>& rects, const Matrix3& worldToLight, bool& inCorner) {
    Want want = Want::Lit;
    inCorner = false;
    const Point3 q = g * worldToLight;
    for (const Rect& r : rects) {
        const float w = Length(r.c2 - r.c0), h = Length(r.c1 - r.c0);
        const Point3 foot = (r.c0 + r.c2) / 2;
        const Point3 m = foot * worldToLight, top = (foot + Point3(0, 0, h)) * worldToLight;
        const float u = (q.x - m.x) / w + 0.5f, v = (q.y - m.y) / (top.y - m.y);
        if (-q.z < -(m.z + v * (top.z - m.z)) + 2) continue;  // the point is not behind the card
        const Want p = Picture(u, v);
        if (p == Want::Shadowed) return Want::Shadowed;
        if (p == Want::Undecided) want = Want::Undecided;
        else if (u > 0 && u < 1 && v > 0 && v < 1) inCorner = true;
    }
    return want;
}

// Whether the way from g to the sun crosses an item's rectangle well
// inside its border.
bool InRectangleShadow(const Point3& g, const std::vector<Rect>& rects) {
    for (const Rect& r : rects) {
        const Point3 e1 = r.c2 - r.c0, e2 = r.c1 - r.c0, n = CrossProd(e1, e2);
        const float denom = DotProd(kToSun, n);
        if (std::fabs(denom) < 1e-6f) continue;
        const float t = DotProd(r.c0 - g, n) / denom;
        if (t <= 0) continue;
        const Point3 p = g + kToSun * t - r.c0;
        const float u = DotProd(p, e1) / DotProd(e1, e1), v = DotProd(p, e2) / DotProd(e2, e2);
        if (u > kMargin && u < 1 - kMargin && v > kMargin && v < 1 - kMargin) return true;
    }
    return false;
}

enum class Items { Cardels, Arbora };

class UmbrexRender : public UmbrexTest, public ::testing::WithParamInterface<Items> {
protected:
    void SetUp() override {
        UmbrexTest::SetUp();
        ASSERT_EQ(Run(DiscScene() + R"(
            local top = host.create("Free Camera"); top.name = "Top"; top.fov = 50
            local front = host.create("Free Camera"); front.name = "Front"; front.fov = 50
        )"),
                  "");
        AimSun(kToSun);
        Matrix3 top;
        top.SetRow(3, Point3(0, 80, 450));
        Node("Top")->SetNodeTM(0, top);
        Matrix3 front = LookAt(Point3(0, -320, 120), Point3(0, 0, 20));
        Node("Front")->SetNodeTM(0, front);
        items_ = Node("Stand");
        if (GetParam() == Items::Arbora) Replace(0);
    }

    // The cardels turned by `degrees` about their feet (the Arbora trees by
    // as much), so that a card light-facing stands at an angle to its item.
    // The random rotation of a range of one angle a turns a cardel by a +
    // 90 degrees.
    void Turn(int degrees) {
        if (GetParam() == Items::Arbora) return Replace(float(degrees));
        const std::string a = std::to_string((degrees + 270) % 360);
        ASSERT_EQ(Run("local o = host.getNode('Stand').object; o.rotate_apply = true; o.rotmin = " + a +
                      "; o.rotmax = " + a),
                  "");
    }
    // The cardels' place taken by an Arbora object of the same trees.
    void Replace(float degrees) {
        auto* arbora = new ArboraDouble;
        std::vector<Point3> feet;
        for (float x : kCardelX) feet.push_back(Point3(x, 0, 0));
        arbora->SetTrees(feet, kCardelSize, -degrees * 3.14159265f / 180.0f);
        INode* node = GetCOREInterface()->CreateObjectNode(arbora);
        node->SetMtl(items_->GetMtl());
        GetCOREInterface()->DeleteNode(items_);
        items_ = node;
    }

    Image Render(const char* camera, bool shadows = true) {
        host::RenderSettings s;
        s.camera = camera;
        s.width = s.height = kSide;
        s.progress = false;
        s.shadows = shadows;
        s.ambient = Color(0.1f, 0.1f, 0.1f);
        s.background = Color(0, 0, 0);
        Image img;
        std::string error;
        EXPECT_TRUE(host::RenderScene(s, img, error)) << error;
        return img;
    }
    static CameraRays Rays(const char* camera) { return CameraRays(Node(camera)->GetNodeTM(0), kFov, kSide, kSide); }
    static int Red(const Image& img, int x, int y) { return img.pixel(x, y)[0]; }

    INode* items_ = nullptr;
};

TEST_P(UmbrexRender, TheGroundShadowHasTheDiscsShapeAndTheStandardMapTheRectangles) {
    const Image umbrex = Render("Top"), unshadowed = Render("Top", false);
    const host::ShadowMapRecord* record = host::LastShadowMap(Node("Sun"));
    ASSERT_NE(record, nullptr);
    const Matrix3 worldToLight = record->worldToLight;
    ASSERT_EQ(Run("local sun = host.getNode('Sun'); sun.shadowType = 'Shadow Map'; sun.shadow.mapSize = 1024; "
                  "sun.shadow.sampleRange = 1"), "");
    const Image standard = Render("Top");

    const std::vector<Rect> rects = RectsOf(items_);
    ASSERT_EQ(rects.size(), std::size(kCardelX));
    const CameraRays rays = Rays("Top");
    int shadowed = 0, corners = 0, rectangleCorners = 0, wrong = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const Point3 d = rays.direction(float(x) + 0.5f, float(y) + 0.5f);
            const Point3 g = rays.origin() + d * (-rays.origin().z / d.z);
            if (std::fabs(g.y) < 6) continue;  // the items themselves, seen edge-on
            bool inCorner = false;
            const Want want = CardShadow(g, rects, worldToLight, inCorner);
            const int lit = Red(unshadowed, x, y), seen = Red(umbrex, x, y);
            if (want == Want::Shadowed) {
                ++shadowed;
                wrong += seen > lit / 3;
            } else if (want == Want::Lit) {
                wrong += seen < lit - 4;
                if (inCorner) {
                    ++corners;
                    if (InRectangleShadow(g, rects)) {
                        ++rectangleCorners;
                        wrong += Red(standard, x, y) > lit / 3;
                    }
                }
            }
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(shadowed, 100);
    EXPECT_GT(corners, 30);
    EXPECT_GT(rectangleCorners, 20);
}

TEST_P(UmbrexRender, ItemsAreNotDarkenedByTheirOwnCards) {
    Turn(35);
    const Image umbrex = Render("Front"), unshadowed = Render("Front", false);
    UmbrexParams(Node("Sun"))->SetValue(7, 0, 1);  // "Disable exclusivity buffer"
    const Image selfShadowed = Render("Front");

    const std::vector<Rect> rects = RectsOf(items_);
    const CameraRays rays = Rays("Front");
    int seen = 0, changed = 0, darkened = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const Point3 o = rays.origin(), d = rays.direction(float(x) + 0.5f, float(y) + 0.5f);
            for (const Rect& r : rects) {
                const Point3 e1 = r.c2 - r.c0, e2 = r.c1 - r.c0, n = CrossProd(e1, e2);
                const float t = DotProd(r.c0 - o, n) / DotProd(d, n);
                const Point3 p = o + d * t - r.c0;
                const float u = DotProd(p, e1) / DotProd(e1, e1), v = DotProd(p, e2) / DotProd(e2, e2);
                if (t <= 0 || std::hypot(u - 0.5f, v - 0.5f) > kDiscRadius - kMargin) continue;
                ++seen;
                changed += std::abs(Red(umbrex, x, y) - Red(unshadowed, x, y)) > 3;
                darkened += Red(selfShadowed, x, y) < Red(unshadowed, x, y) - 40;
                break;
            }
        }
    EXPECT_GT(seen, 150);
    EXPECT_EQ(changed, 0);
    EXPECT_GT(darkened, 30);
}

INSTANTIATE_TEST_SUITE_P(Items, UmbrexRender, ::testing::Values(Items::Cardels, Items::Arbora),
                         [](const auto& info) { return info.param == Items::Cardels ? "Cardels" : "Arbora"; });

// The maps' progress line shows in a render with progress and not in one
// without, however soon it would show: forty cardels report their drawing.
TEST_F(UmbrexTest, TheMapsShowProgressOnlyInARenderWithProgress) {
    ASSERT_EQ(Run(R"(
        local stand = host.create("Cardels")
        for i = 0, 39 do stand.object.subcardels.create({-195 + i * 10, 0, 0}, 8, 30, 1) end
        local cam = host.create("Free Camera"); cam.name = "Cam"; cam.position = {0, -300, 250}
        local sun = host.create("Directional Light"); sun.position = {0, -200, 200}; sun.rotation = {45, 0, 0}
        sun.shadows = true; sun.shadowType = "Umbrex"
    )"),
              "");
    host::SetProgressLineDelay(0);
    for (bool progress : {true, false}) {
        host::RenderSettings s;
        s.camera = "Cam";
        s.width = s.height = 8;
        s.progress = progress;
        Image img;
        std::string error;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(host::RenderScene(s, img, error)) << error;
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed.find("Shadow maps") != std::string::npos, progress) << printed;
    }
}
}  // namespace
