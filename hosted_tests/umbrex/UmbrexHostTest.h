#pragma once
// Umbrex loaded by the stand-in host through its entry points, with what
// its tests share: a picture of a disc on a transparent background (and its
// mask), a scene of a few cardels cut out of it over a ground plane under a
// sun, the host's render world driven as a render drives it, and a shading
// context of a chosen face of a chosen node.
#include "hostapp/render/RenderWorld.h"
#include "hostapp/tests/HostFixture.h"
#include "shared/host/ShadeContext.h"
#include "shared/host/ShadowType.h"
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The cardels of the disc scene: foot points on y = 0, 40 wide and high.
inline constexpr float kCardelX[] = {-100, 0, 100};
inline constexpr float kCardelSize = 40;
// The disc's radius, as a fraction of the picture's side.
inline constexpr float kDiscRadius = 0.3f;

// A transform at `eye` whose -Z looks at `at`, +Y upwards (cameras, lights).
Matrix3 LookAt(const Point3& eye, const Point3& at);

// A render's context that counts the progress calls and answers "cancelled"
// from the `cancelAt`-th call on (never when 0).
class CountingContext : public RendContext {
public:
    explicit CountingContext(int cancelAt = 0) : cancelAt_(cancelAt) {}
    bool Progress(int, int) const override {
        ++calls;
        return cancelAt_ == 0 || calls < cancelAt_;
    }
    mutable int calls = 0;

private:
    int cancelAt_;
};

// One shading sample of face `face` of `node`, as the renderer hands it to
// shadow generators.
class SampleContext : public ShadeContext {
public:
    SampleContext(INode* node, int face, int nodeID) : node_(node), face_(face), nodeID_(nodeID) {}
    INode* Node() override { return node_; }
    int NodeID() override { return nodeID_; }
    int FaceNumber() override { return face_; }
    Point3 BarycentricCoords() override { return Point3(); }
    Point3 Normal() override { return Point3(0, 0, 1); }
    void SetNormal(const Point3&) override {}
    Point3 OrigNormal() override { return Point3(0, 0, 1); }
    Point3 GNormal() override { return Point3(0, 0, 1); }
    Point3 UVW(int) override { return Point3(); }
    Point3 P() override { return Point3(); }
    Point3 V() override { return Point3(0, 0, -1); }
    int NumLights() override { return 0; }
    LightDesc* Light(int) override { return nullptr; }

private:
    INode* node_;
    int face_, nodeID_;
};

class UmbrexTest : public HostTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Lua that builds the disc scene: a ground plane, the cardels of
    // kCardelX (node "Stand") with the disc's Standard material, and a
    // directional light "Sun" casting Umbrex shadows, its map 1024 pixels
    // over 1200 units, sampled unfiltered. The sun's direction is set by
    // AimSun.
    std::string DiscScene() const;
    // Points the sun along -toSun, from far enough to see the whole scene.
    static void AimSun(const Point3& toSun);
    static INode* Node(const char* name) { return GetCOREInterface()->GetINodeByName(name); }
    static IParamBlock2* UmbrexParams(INode* light);

    // A render world of the scene at time 0 with its lights' generators
    // updated through `rc`, as a render does before it traces.
    std::unique_ptr<host::RenderWorld> UpdateWorld(const RendContext& rc, bool expectSuccess = true);
    static host::RenderLight* LightOf(host::RenderWorld& world, INode* node);
    static int RenderID(host::RenderWorld& world, INode* node);

    std::filesystem::path dir_;
};
