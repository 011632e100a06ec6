#pragma once
#include "hostapp/render/core/RayScene.h"
#include <memory>
#include <vector>

class LightObject;

namespace host {
class RenderWorld;
struct RenderNode;

// The instances that cast a light's shadows at the moment its standard
// shadow map is drawn: those whose nodes cast shadows now (a shadow type
// may have switched some off just before) and that the light's exclusion
// list lets cast. The render's own caster scene serves when they are the
// ones it was built with; otherwise a scene of their own is made.
class ShadowCasters {
public:
    // Chooses them for `light` (null: every node that casts shadows).
    void Choose(RenderWorld& world, LightObject* light);
    bool Empty() const { return count_ == 0; }
    const RayScene& Scene() const;
    // The instance of each mesh of Scene().
    const std::vector<RenderNode*>& Owners() const;

private:
    RenderWorld* world_ = nullptr;
    std::unique_ptr<RayScene> own_;
    std::vector<RenderNode*> owners_;
    int count_ = 0;
};
}  // namespace host
