#pragma once
#include "RenderEnvironment.h"
#include "hostapp/render/core/RayScene.h"
#include "shared/host/Color.h"
#include "shared/host/LightObject.h"
#include "shared/host/Mesh.h"
#include "shared/host/RenderGlobalContext.h"
#include "shared/host/ShadeContext.h"
#include "shared/host/ShadowType.h"
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

class ShadowGenerator;

namespace host {
class RenderShadeContext;

// A renderable node prepared for one render: its render mesh, the faces
// the ray scene holds for it and its world-space normals. Hidden faces are
// rendered as the host's renderers do: the flag hides faces in viewports.
struct RenderNode : RenderInstance {
    BOOL needDelete = FALSE;
    std::vector<uint32_t> faceOfTriangle;  // triangle of the ray scene -> face of the mesh
    std::vector<Point3> faceNormals;       // world space, unit
    std::vector<Point3> vertNormals;       // world space, unit; for smoothed faces
    ~RenderNode() override;
};

// A light prepared for one render.
class RenderLight : public LightDesc {
public:
    INode* node = nullptr;
    LightObject* light = nullptr;
    LightState ls;
    Matrix3 tm;
    Matrix3 worldToLight;
    ShadowType* shadowType = nullptr;
    ShadowGenerator* generator = nullptr;
    // The map the generator's last update drew, when it is sampled in map
    // coordinates (its type supports the standard map interface).
    ShadowMapInfo map;
    bool sampledInMap = false;
    // The light's exclusion list as the render began; none when `excluding` is false.
    ExclList exclusions;
    bool excluding = false;
    ~RenderLight() override;
    BOOL Illuminate(ShadeContext& sc, const Point3& normal, Color& color, Point3& dir, float& dotNL,
                    float& diffuseCoef) override;
    // The light's width value for its generator: a parallel light's falloff
    // radius, a spot light's cone in radians.
    float WidthValue() const;
    // The fraction of the light that reaches the point of sc past the
    // shadow casters, and the colour the casters filter it with.
    float Shadow(ShadeContext& sc, const Point3& normal, Color& filter);
};

struct Surface {
    bool found = false;
    RenderNode* node = nullptr;
    int face = 0;
    float t = 0;
    Point3 bary;                     // weights of the face's three corners
    RayScene::TriangleRef triangle;  // in the ray scene it was found in
};

// The surfaces a ray has passed, for finding the next one behind them: it
// starts where the last was passed and skips the triangles passed, so that
// a surface touching one (the ground under a card's foot) is never skipped.
class PassedSurfaces {
public:
    static constexpr int kMax = 64;
    float Near() const { return near_; }
    std::span<const RayScene::TriangleRef> Skip() const { return {passed_.data(), size_t(count_)}; }
    bool Full() const { return count_ == kMax; }
    void Pass(const Surface& s);
    // Whether `s` is where the ray passed the last surface once more: a
    // triangle of the same mesh beside the one passed, met at the same
    // distance through the edge or corner they share. It counts as passed.
    bool PassedAgain(const Surface& s) const;

private:
    std::array<RayScene::TriangleRef, kMax> passed_;
    int count_ = 0;
    float near_ = 0;
    Surface last_;
};

// The normals of a surface seen along `dir` (unit): the face's geometric
// normal and the shading normal (interpolated over smoothed faces), both
// turned towards the viewer, since faces are seen from both sides.
void SurfaceNormals(const Surface& s, const Point3& dir, Point3& gNormal, Point3& normal);

// Everything one render reads: the nodes and their meshes at the render
// time, a ray scene of everything seen and one of the shadow casters, the
// lights with their shadow generators, and the scene's materials updated.
class RenderWorld : public RenderGlobalContext {
public:
    RenderWorld();
    ~RenderWorld() override;
    // Collects the scene at t (RenderBegin must have been sent). False with
    // a message when the scene cannot be rendered.
    bool Build(TimeValue t, bool shadows, std::string& error);
    // Draws every light's shadows for the frame, reporting through `rc`;
    // false with a message when a generator failed or the user cancelled.
    bool UpdateShadows(const RendContext& rc, std::string& error);
    // Whether instance i is among the shadow casters the world was built
    // with (Casters()).
    bool InBuiltCasters(int i) const { return castersAreSeen_ || nodes_[size_t(i)]->castShadows; }

    int NumRenderInstances() override { return int(nodes_.size()); }
    RenderInstance* GetRenderInstance(int i) override { return nodes_[size_t(i)].get(); }

    // The colour seen along a ray, through every transparent surface.
    Color Trace(const Point3& org, const Point3& dir, RenderShadeContext& sc) const;
    // The light that passes from `org` along `dir` over `dist` through the
    // shadow casters, filtered by their materials' shadow shading, to the
    // surface that `receiver` shades.
    Color Transmission(const Point3& org, const Point3& dir, float dist, RenderShadeContext& receiver) const;
    // What a caster (met by the ray org + t*dir) lets through of a shadow ray
    // towards the surface that `receiver` shades: its material's shadow
    // shading, told where the ray left from.
    Color ShadowThrough(const Surface& caster, const Point3& org, const Point3& dir,
                        RenderShadeContext& receiver) const;
    Surface FirstHit(const RayScene& scene, const std::vector<RenderNode*>& owners, const Point3& org,
                     const Point3& dir, float tnear, float tfar,
                     std::span<const RayScene::TriangleRef> skip = {}) const;
    // The nearest surface seen along a ray, nothing shaded; past the
    // surfaces `passed`, when given.
    Surface FirstSeen(const Point3& org, const Point3& dir, const PassedSurfaces* passed = nullptr) const {
        return passed ? NextHit(seen_, seenOwners_, org, dir, 1e30f, *passed)
                      : FirstHit(seen_, seenOwners_, org, dir, 0, 1e30f);
    }
    // The nearest shadow caster along a ray up to tfar, past the casters `passed`.
    Surface FirstCaster(const Point3& org, const Point3& dir, const PassedSurfaces& passed, float tfar) const {
        return NextHit(Casters(), CasterOwners(), org, dir, tfar, passed);
    }
    // Where a shadow ray from the point of sc towards a light starts: off
    // the surface on the light's side, by `bias` percent of a step scaled
    // to the scene's size, so that no surface shadows itself.
    Point3 ShadowRayOrigin(ShadeContext& sc, const Point3& toLight, float bias) const;

    const std::vector<std::unique_ptr<RenderLight>>& Lights() const { return lights_; }
    const RayScene& Casters() const { return castersAreSeen_ ? seen_ : casters_; }
    // The node of each mesh of Casters().
    const std::vector<RenderNode*>& CasterOwners() const { return castersAreSeen_ ? seenOwners_ : casterOwners_; }
    const Box3& Bounds() const { return bounds_; }
    Color ambient = RenderEnvironment{}.ambient;
    Color background = RenderEnvironment{}.background;

private:
    // The nearest surface along a ray past the surfaces `passed`, not the
    // last of them met again through an edge.
    Surface NextHit(const RayScene& scene, const std::vector<RenderNode*>& owners, const Point3& org, const Point3& dir,
                    float tfar, const PassedSurfaces& passed) const;
    // Shades the surface into sc.out, in the context's mode.
    void ShadeSurface(const Surface& s, const Point3& org, const Point3& dir, RenderShadeContext& sc) const;
    // False, with a message, for a mesh the ray tracer cannot take.
    bool AddNode(INode* node, TimeValue t, std::string& error);
    void AddLight(INode* node, LightObject* light, TimeValue t, bool shadows);

    std::vector<std::unique_ptr<RenderNode>> nodes_;
    std::vector<std::unique_ptr<RenderLight>> lights_;
    RayScene seen_, casters_;
    std::vector<RenderNode*> seenOwners_, casterOwners_;
    bool castersAreSeen_ = false;  // every node seen casts shadows: casters_ stays empty
    Box3 bounds_;
};

// "lies beyond the 1e+18 units from the origin the ray tracer takes (at x,
// y, z)", or "is not a number (at ...)": what is wrong with a point the ray
// tracer cannot take.
std::string OutOfRange(const Point3& p);

// The shading context of one thread of a render.
class RenderShadeContext : public ShadeContext {
public:
    explicit RenderShadeContext(const RenderWorld& world) : world_(world) {}
    void Set(const Surface& s, const Point3& org, const Point3& dir);
    INode* Node() override { return node_ ? node_->node : nullptr; }
    int NodeID() override { return node_ ? int(node_->nodeID) : -1; }
    int FaceNumber() override { return face_; }
    Point3 BarycentricCoords() override { return bary_; }
    Point3 Normal() override { return normal_; }
    void SetNormal(const Point3& n) override { normal_ = n; }
    Point3 OrigNormal() override { return origNormal_; }
    Point3 GNormal() override { return gNormal_; }
    Point3 UVW(int channel = 1) override;
    Point3 P() override { return p_; }
    Point3 V() override { return v_; }
    int NumLights() override { return int(world_.Lights().size()); }
    LightDesc* Light(int i) override { return world_.Lights()[size_t(i)].get(); }
    Color AmbientLight() override { return world_.ambient; }
    const RenderWorld& World() const { return world_; }
    // A scratch context for shadow rays cast while this one shades.
    RenderShadeContext& Scratch();
    INode* ShadowRayNode() override { return shadowRayNode_; }
    int ShadowRayFace() override { return shadowRayFace_; }
    void SetShadowRay(INode* node, int face) {
        shadowRayNode_ = node;
        shadowRayFace_ = face;
    }

private:
    const RenderWorld& world_;
    RenderNode* node_ = nullptr;
    int face_ = 0;
    Point3 bary_, normal_, origNormal_, gNormal_, p_, v_;
    INode* shadowRayNode_ = nullptr;
    int shadowRayFace_ = -1;
    std::unique_ptr<RenderShadeContext> scratch_;
};
}  // namespace host
