#pragma once
// A scene for rendered checks of cut-out cardels: a few cardels with a
// cut-out tree picture standing on a ground plane, lit by a sun with
// ray-traced shadows, and what every pixel must show, worked out here from
// the geometry: the ground where the picture is transparent, the tinted
// picture where it is opaque, never a shadow card, and on the ground the
// shadow of the cut-out's shape rather than of the card's rectangle.
//
// The shadow cards are placed by a small world-space modifier that does
// what the Look modifier does to them: each vertical card turned about its
// cardel's pivot to face the sun's horizontal direction and raised to the
// cardel's height, and the shadow faces shown.
#include "CMatTestSupport.h"
#include "hostapp/image/Image.h"
#include "hostapp/render/RenderWith.h"
#include "hostapp/render/core/CameraRays.h"
#include "shared/host/Modifier.h"
#include "shared/host/TriObject.h"
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace cutout {
namespace fs = std::filesystem;

constexpr float kPi = 3.14159265f;
constexpr int kTex = 64;                                               // the picture's size in texels
constexpr uint8_t kPictureGrey = 230;                                  // the picture's colour where it is opaque
constexpr float kWidth = 40, kHeight = 60;                             // every cardel's size
constexpr float kCardelX[] = {-80, 0, 80};                             // foot points, on y = 0
inline const Point3 kSunward = Normalize(Point3(-0.5f, -0.8f, 0.9f));  // towards the sun
inline const Point3 kEye(0, -200, 120), kLookAt(0, 40, 20);
constexpr float kFovDegrees = 40;
constexpr int kW = 240, kH = 180;
constexpr float kGroundHalf = 800;

// The tree: a crown, a trunk and a branch to the left, so that a picture
// mirrored or shifted would not match. Nothing touches the border.
inline bool TreeAt(float u, float v) {
    const float du = u - 0.55f, dv = v - 0.62f;
    return du * du + dv * dv < 0.28f * 0.28f || (std::fabs(du) < 0.07f && v > 0.05f && v < 0.4f) ||
           (u > 0.08f && u < 0.3f && v > 0.12f && v < 0.24f);
}
inline bool Texel(int x, int y) {  // y counts rows from the top, as the picture holds them
    if (x < 0 || y < 0 || x >= kTex || y >= kTex) return false;
    return TreeAt((float(x) + 0.5f) / kTex, 1 - (float(y) + 0.5f) / kTex);
}
// 1 where the picture is certainly opaque at (u, v), 0 where certainly
// transparent, -1 within two texels of its outline (filtering decides there).
inline int Cover(float u, float v) {
    if (u < 0 || u > 1 || v < 0 || v > 1) return 0;
    const int x = int(std::floor(u * kTex)), y = int(std::floor((1 - v) * kTex));
    const bool first = Texel(x, y);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (Texel(x + dx, y + dy) != first) return -1;
    return first ? 1 : 0;
}

// ---------------------------------------------------------------- the scene worked out

// The sun-facing shadow card of cardel i: through its foot point, width axis
// at right angles to the sun's horizontal direction.
inline Point3 CardAxis() { return Normalize(Point3(-kSunward.y, kSunward.x, 0)); }

struct Shadow {
    int cover = 0;             // as Cover: 1 shadowed, 0 lit, -1 undecided
    bool inRectangle = false;  // the way to the sun crosses a card's rectangle
};
// Whether a point lies in a shadow card's shadow; the card of the cardel
// at `own` (a point on its picture) is left out.
inline Shadow ShadowAt(const Point3& p, float own = NAN) {
    Shadow s;
    const Point3 w = CardAxis(), n(w.y, -w.x, 0);
    for (float x0 : kCardelX) {
        if (x0 == own) continue;
        const Point3 q(x0, 0, 0);
        const float denom = DotProd(kSunward, n);
        const float t = DotProd(q - p, n) / denom;
        if (t <= 1e-3f) continue;
        const Point3 hit = p + kSunward * t;
        const float u = (DotProd(hit - q, w) + kWidth / 2) / kWidth, v = hit.z / kHeight;
        if (u < 0 || u > 1 || v < 0 || v > 1) continue;
        s.inRectangle = true;
        const int c = Cover(u, v);
        if (c == 1) s.cover = 1;
        else if (c == -1 && s.cover == 0) s.cover = -1;
    }
    return s;
}

enum class Seen { Undecided, Background, Ground, Tree };
struct Expected {
    Seen seen = Seen::Undecided;
    int shadow = 0;                   // of the point seen
    bool throughCutOut = false;       // seen through a transparent part of a picture
    bool besideShadowInRect = false;  // lit ground whose way to the sun crosses a card
};

// What the pixel (px, py) shows through its middle. The host's own renderer
// (`hostRenderer`) shades a picture without its own card's shadow.
inline Expected ExpectedAt(const CameraRays& rays, int px, int py, bool hostRenderer) {
    Expected e;
    const Point3 o = rays.origin(), d = rays.direction(float(px) + 0.5f, float(py) + 0.5f);
    // The pictures stand on y = 0 facing the camera; the first opaque one hides the rest.
    const float tCards = -o.y / d.y;
    if (tCards > 0) {
        const Point3 hit = o + d * tCards;
        for (float x0 : kCardelX) {
            const float u = (hit.x - (x0 - kWidth / 2)) / kWidth, v = hit.z / kHeight;
            if (u < 0 || u > 1 || v < 0 || v > 1) continue;
            const int c = Cover(u, v);
            if (c == -1) return e;
            if (c == 1) {
                e.seen = Seen::Tree;
                e.shadow = ShadowAt(hit, hostRenderer ? x0 : NAN).cover;
                return e;
            }
            e.throughCutOut = true;
        }
    }
    const float tGround = -o.z / d.z;
    if (tGround <= 0) return e.seen = Seen::Background, e;
    const Point3 g = o + d * tGround;
    if (std::fabs(g.x) > kGroundHalf || std::fabs(g.y) > kGroundHalf) return e.seen = Seen::Background, e;
    const Shadow s = ShadowAt(g);
    e.seen = Seen::Ground;
    e.shadow = s.cover;
    e.besideShadowInRect = s.cover == 0 && s.inRectangle;
    return e;
}

// ---------------------------------------------------------------- the Look modifier's part

// Turns every cardel's vertical shadow card about its pivot towards the
// light's horizontal direction, gives it the height of the cardel's plane
// and shows the shadow faces, on the mesh the object hands up.
class ShadowCardPlacer : public WSModifier {
public:
    explicit ShadowCardPlacer(INode* light) : light_(light) {}
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    ChannelMask ChannelsUsed() override { return GEOM_CHANNEL | TOPO_CHANNEL; }
    ChannelMask ChannelsChanged() override { return GEOM_CHANNEL | TOPO_CHANNEL; }
    Class_ID InputType() override { return triObjectClassID; }
    Interval LocalValidity(TimeValue t) override { return Interval(t, t); }
    void ModifyObject(TimeValue t, ModContext&, ObjectState* os, INode* node) override {
        auto* tri = dynamic_cast<TriObject*>(os->obj);
        ICardelsObject* cardels = GetCardelsObject(node);
        ASSERT_TRUE(tri && cardels);
        Mesh& mesh = tri->mesh;
        const TCardelsLayout& L = cardels->Layout();
        const int planes = L.planeCount, segs = int(std::lround(std::sqrt(L.facesPerPlane / 2.0)));
        const int grid = (segs + 1) * (segs + 1), perCardel = (planes + 1) * grid + 4;
        ASSERT_EQ(mesh.getNumVerts(), L.numCardels * perCardel);

        const Matrix3 G = os->GetTM(), Ginv = Inverse(G);
        const Point3 z = light_->GetNodeTM(t).GetRow(2);
        const float towards = std::atan2(z.x, -z.y);  // angle of the card's width axis (-z.y, z.x)
        for (int i = 0; i < L.numCardels; ++i) {
            const int e = i * perCardel;
            const Point3 p0 = mesh.verts[size_t(e)] * G, p1 = mesh.verts[size_t(e + segs * (segs + 1))] * G;
            const Point3 pivot = (p0 + p1) * 0.5f;
            const float rot = towards - std::atan2(p1.y - p0.y, p1.x - p0.x);
            const Matrix3 M = G * TransMatrix(-pivot) * RotateZMatrix(rot) * TransMatrix(pivot) * Ginv;
            for (int k = 0; k < grid; ++k) {
                Point3& v = mesh.verts[size_t(e + planes * grid + k)];
                const float height = mesh.verts[size_t(e + (planes - 1) * grid + k)].z;
                v = v * M;
                v.z = height;
            }
        }
        for (Face& f : mesh.faces) f.SetHide(false);
    }

private:
    INode* light_;
};

// A transform at `eye` whose -Z looks at `at`, +Y upwards (cameras and lights).
inline Matrix3 LookAt(const Point3& eye, const Point3& at) {
    const Point3 back = Normalize(eye - at), right = Normalize(CrossProd(Point3(0, 0, 1), back));
    Matrix3 m;
    m.SetRow(0, right);
    m.SetRow(1, CrossProd(back, right));
    m.SetRow(2, back);
    m.SetRow(3, eye);
    return m;
}

// The scene: a blue ground plane, three cardels standing on it with the
// cut-out picture and its mask (the mask also the vertical shadow map), a
// camera and a sun whose shadow cards ShadowCardPlacer places; rendered
// untinted and with every cardel tinted fully with (1, 0.25, 0.25).
class CutOutScene : public CMatTest {
protected:
    void SetUp() override {
        CMatTest::SetUp();
        dir_ = fs::temp_directory_path() / ("cut_out_scene_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        Image pic(kTex, kTex), mask(kTex, kTex);
        for (int y = 0; y < kTex; ++y)
            for (int x = 0; x < kTex; ++x) {
                const bool in = Texel(x, y);
                uint8_t* p = pic.pixel(x, y);
                p[0] = p[1] = p[2] = kPictureGrey;
                p[3] = in ? 255 : 0;
                uint8_t* m = mask.pixel(x, y);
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

    void BuildScene() {
        ASSERT_EQ(Run("local dir = '" + dir_.string() + "/'\n" + R"(
            local ground = host.create("Plane")
            ground.width = 1600; ground.length = 1600; ground.widthsegs = 1; ground.lengthsegs = 1
            local blue = host.new("Standard"); blue.diffuse = {0.2, 0.4, 0.9}; blue.specularLevel = 0
            ground.material = blue
            local trees = host.create("Cardels")
            for _, x in ipairs({-80, 0, 80}) do trees.object.subcardels.create({x, 0, 0}, 40, 60, 1) end
            local pic = host.new("Bitmap"); pic.filename = dir .. "tree.png"
            local mask = host.new("Bitmap"); mask.filename = dir .. "mask.png"
            local leaf = host.new("Standard"); leaf.specularLevel = 0; leaf.diffuseMap = pic; leaf.opacityMap = mask
            local cm = host.new("Cardels Material"); cm.material1 = leaf; cm.vshadowmap = mask
            trees.material = cm
            local cam = host.create("Free Camera"); cam.fov = 40
            local sun = host.create("Directional Light"); sun.name = "Sun"
            sun.shadows = true; sun.shadowType = "Ray Traced"; sun.hotspot = 2000; sun.falloff = 2100
        )"),
                  "");
        Interface* ip = GetCOREInterface();
        INode *cam = ip->GetINodeByName("Camera01"), *sun = ip->GetINodeByName("Sun"),
              *trees = ip->GetINodeByName("Cardels01");
        ASSERT_TRUE(cam && sun && trees);
        camTM_ = LookAt(kEye, kLookAt);
        Matrix3 sunTM = LookAt(kSunward * 500.0f, Point3(0, 0, 0));
        cam->SetNodeTM(0, camTM_);
        sun->SetNodeTM(0, sunTM);
        trees->AddWSModifier(new ShadowCardPlacer(sun));
    }
    void TintEveryCardel() {
        ASSERT_EQ(Run(R"(
            local o = host.getNode("Cardels01").object
            o.tintmin = 100; o.tintmax = 100; o.tintcolor1 = {1, 0.25, 0.25}; o.tintcolor2 = {1, 0.25, 0.25}
        )"),
                  "");
    }
    Image Render(const std::string& renderer, int threads = 0) {
        host::RenderSettings s;
        s.renderer = renderer;
        s.camera = "Camera01";
        s.width = kW;
        s.height = kH;
        s.threads = threads;
        s.samples = 1;  // the scene is worked out through each pixel's middle
        s.progress = false;
        s.ambient = Color(0, 0, 0);
        s.background = Color(0, 0, 0);
        Image img;
        std::string error;
        EXPECT_TRUE(host::RenderWith(s, img, error)) << error;
        hostRenderer_ = renderer.empty() || renderer == "scanline";
        // CUT_OUT_SCENE_KEEP=DIR keeps the pictures for a look.
        if (const char* keep = std::getenv("CUT_OUT_SCENE_KEEP")) {
            std::string err;
            WritePng(std::string(keep) + "/" + (renderer.empty() ? "scanline" : renderer) + "_" +
                         std::to_string(++kept_) + ".png",
                     img, err);
        }
        return img;
    }

    // Compares every pixel of the untinted and the tinted picture with the
    // scene worked out: `tree(plain, tinted)` judges a pixel where the
    // picture is opaque and lit (a complaint, or null), the ground is lit
    // or in shadow of a shadow card's mask.
    using TreeCheck = const char* (*)(const uint8_t* plain, const uint8_t* tinted);
    void ExpectTheScene(const Image& plain, const Image& tinted, TreeCheck tree) {
        ASSERT_FALSE(plain.empty() || tinted.empty());
        const CameraRays rays(camTM_, kFovDegrees * kPi / 180, kW, kH);
        int treePixels = 0, litGround = 0, shadowed = 0, throughCutOut = 0, besideInRect = 0;
        std::vector<std::string> wrong;
        auto fail = [&](int x, int y, const char* what, const uint8_t* p) {
            if (wrong.size() < 20)
                wrong.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ") " + what + ": " +
                                std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]));
        };
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Expected e = ExpectedAt(rays, x, y, hostRenderer_);
                const uint8_t *a = plain.pixel(x, y), *b = tinted.pixel(x, y);
                if (e.seen == Seen::Tree && e.shadow == 0) {
                    ++treePixels;
                    if (const char* complaint = tree(a, b)) fail(x, y, complaint, a[0] == b[0] ? b : a);
                } else if (e.seen == Seen::Ground && e.shadow != -1) {
                    throughCutOut += e.throughCutOut;
                    const bool lit = e.shadow == 0;
                    (lit ? litGround : shadowed) += 1;
                    besideInRect += e.besideShadowInRect;
                    for (const uint8_t* p : {a, b}) {
                        if (lit && (p[2] < 90 || p[0] > p[2] / 2)) fail(x, y, "lit ground", p);
                        if (!lit && p[2] > 20) fail(x, y, "ground in shadow", p);
                    }
                }
            }
        std::string list;
        for (const std::string& w : wrong) list += w + "\n";
        EXPECT_TRUE(wrong.empty()) << list;
        // The scene shows enough of each case to mean something.
        EXPECT_GT(treePixels, 300);
        EXPECT_GT(litGround, 3000);
        EXPECT_GT(shadowed, 300);
        EXPECT_GT(throughCutOut, 100) << "ground seen through the pictures' transparent parts";
        EXPECT_GT(besideInRect, 100) << "lit ground inside the shadow of a card's rectangle";
    }

    fs::path dir_;
    Matrix3 camTM_;
    int kept_ = 0;
    bool hostRenderer_ = true;  // the pictures checked came from the host's own renderer
};
}  // namespace cutout
