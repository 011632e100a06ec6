#pragma once
#include "RenderWorld.h"
#include "hostapp/render/core/ShadowMap.h"

namespace host {
// Lets a shadow map's caster pass when it belongs to the node of the
// surface being lit and its material, asked as for a shadow ray leaving
// that surface, lets all the light through: an object's parts that stand
// in for another part in shadows (the shadow cards of a cardel) do not
// shadow that part. Casters of other nodes stay opaque, as the map has them.
// `owners` names the instance of each mesh of the scene the map was drawn
// from.
class ReceiverCasterFilter : public ShadowMap::CasterFilter {
public:
    ReceiverCasterFilter(const RenderWorld& world, const std::vector<RenderNode*>& owners,
                         RenderShadeContext& receiver)
        : world_(world), owners_(owners), receiver_(receiver) {}
    bool letsThrough(RayScene::TriangleRef caster, const Point3& org, const Point3& dir, float& t) const override;

private:
    const RenderWorld& world_;
    const std::vector<RenderNode*>& owners_;
    RenderShadeContext& receiver_;
};
}  // namespace host
