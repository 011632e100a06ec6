#include "ReceiverCasterFilter.h"
#include "shared/host/INode.h"
#include <cmath>

namespace host {
namespace {
// Where the ray org + t*dir meets the triangle (a, b, c): t and the weights
// of b and c. False when it misses.
bool MeetTriangle(const Point3& org, const Point3& dir, const Point3& a, const Point3& b, const Point3& c, float& t,
                  float& u, float& v) {
    const Point3 e1 = b - a, e2 = c - a, p = CrossProd(dir, e2);
    const float det = DotProd(e1, p);
    if (std::fabs(det) < 1e-20f) return false;
    const float inv = 1 / det;
    const Point3 s = org - a, q = CrossProd(s, e1);
    u = DotProd(s, p) * inv;
    v = DotProd(dir, q) * inv;
    t = DotProd(e2, q) * inv;
    // A ray through an edge met the triangle in the map: allow for rounding.
    constexpr float kSlack = 1e-4f;
    return u >= -kSlack && v >= -kSlack && u + v <= 1 + kSlack;
}
}  // namespace

bool ReceiverCasterFilter::letsThrough(RayScene::TriangleRef caster, const Point3& org, const Point3& dir,
                                       float& t) const {
    if (caster.mesh >= owners_.size()) return false;
    RenderNode* rn = owners_[caster.mesh];
    if (!rn || rn->node != receiver_.Node() || caster.triangle >= rn->faceOfTriangle.size()) return false;
    Surface s;
    s.found = true;
    s.node = rn;
    s.face = int(rn->faceOfTriangle[caster.triangle]);
    s.triangle = caster;
    const Face& f = rn->mesh->faces[size_t(s.face)];
    const Point3 a = rn->mesh->verts[f.v[0]] * rn->objToWorld, b = rn->mesh->verts[f.v[1]] * rn->objToWorld,
                 c = rn->mesh->verts[f.v[2]] * rn->objToWorld;
    float u = 0, v = 0;
    if (!MeetTriangle(org, dir, a, b, c, t, u, v)) return false;
    s.t = t;
    s.bary = Point3(1 - u - v, u, v);
    const Color through = world_.ShadowThrough(s, org, dir, receiver_);
    return std::min({through.r, through.g, through.b}) >= 1.0f;
}
}  // namespace host
