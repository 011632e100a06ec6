/*
 * Picks the instances that cast into one light's shadow map and supplies a ray scene holding them.
 * Choose compares the wanted casters with those of the world's built scene and makes a separate
 * scene when they differ; Scene and Owners then both switch on whether `own_` exists, so they
 * always match. Choose must run first, and the world must outlive this object's use of it.
 */
#include "ShadowCasters.h"
#include "RenderWorld.h"
#include "shared/host/INode.h"
#include <vector>

namespace host {
namespace {
// The instance's mesh in world space as the render's scenes hold it (the
// same triangles, so that its triangle-to-face table holds here too).
void AddWorldMesh(RayScene& scene, const RenderNode& rn) {
    const Mesh& m = *rn.mesh;
    std::vector<Point3> verts(m.verts.size());
    for (size_t i = 0; i < verts.size(); ++i) verts[i] = m.verts[i] * rn.objToWorld;
    std::vector<uint32_t> tris;
    tris.reserve(m.faces.size() * 3);
    // A face with an index past the vertices is left out, so later triangles move up: if face 1 of
    // three is dropped, face 2 becomes triangle 1.
    for (const Face& f : m.faces)
        if (f.v[0] < verts.size() && f.v[1] < verts.size() && f.v[2] < verts.size())
            tris.insert(tris.end(), {f.v[0], f.v[1], f.v[2]});
    scene.addMesh(verts, tris);
}
}  // namespace

void ShadowCasters::Choose(RenderWorld& world, LightObject* light) {
    world_ = &world;
    own_.reset();
    owners_.clear();
    count_ = 0;
    ExclList* excl = light ? light->GetExclList() : nullptr;
    const int n = world.NumRenderInstances();
    std::vector<bool> casts(static_cast<size_t>(n));
    bool asBuilt = true;
    for (int i = 0; i < n; ++i) {
        INode* node = world.GetRenderInstance(i)->GetINode();
        casts[size_t(i)] = node && node->CastShadows() && ExclListAdmits(excl, node, NT_AFFECT_SHADOWCAST);
        count_ += casts[size_t(i)];
        asBuilt = asBuilt && casts[size_t(i)] == world.InBuiltCasters(i);
    }
    // With no casters at all, Scene() still answers the world's scene, so callers have to ask
    // Empty() first.
    if (asBuilt || count_ == 0) return;
    own_ = std::make_unique<RayScene>();
    for (int i = 0; i < n; ++i)
        if (casts[size_t(i)]) {
            auto* rn = static_cast<RenderNode*>(world.GetRenderInstance(i));
            AddWorldMesh(*own_, *rn);
            // Pushed in the order the meshes are added, so that a hit's mesh number indexes this
            // list.
            owners_.push_back(rn);
        }
    own_->commit();
}

const RayScene& ShadowCasters::Scene() const { return own_ ? *own_ : world_->Casters(); }

const std::vector<RenderNode*>& ShadowCasters::Owners() const { return own_ ? owners_ : world_->CasterOwners(); }
}  // namespace host
