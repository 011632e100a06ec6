/*
 * Turns the scene at one time into world-space meshes, lights and ray scenes, then follows rays
 * through them. Build has to succeed first: it fills the node and light lists and the owner lists
 * that lead from a ray hit back to its node. Trace then walks the hits from front to back and lets
 * each surface's material shade into a context, through which the material can reach the lights.
 * Transmission makes a similar walk over the shadow casters, with the materials in shadow mode.
 */
#include "RenderWorld.h"
#include "DefaultMaterial.h"
#include "hostapp/render/core/RaySafeRange.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/Mtl.h"
#include "shared/host/Object.h"
#include "shared/host/View.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

// The camera looks down -Z, so a point with z >= 0 is not in front of it and x and y stay unset. k
// is pixels per unit at distance 1, with fov spanning the width: at width 640 and 90 degrees k is
// 320, and view point (1, 0, -2) lands 160 pixels right of the centre. y is subtracted because
// screen rows count downwards.
bool View::ViewToScreen(const Point3& world, float& x, float& y) const {
    const Point3 q = world * worldToView;
    if (q.z >= 0) return false;
    const float k = float(width) / (2 * std::tan(fov / 2));
    x = 0.5f * float(width) + q.x / -q.z * k;
    y = 0.5f * float(height) - q.y / -q.z * k;
    return true;
}

namespace host {
namespace {
// Depth first, a parent before its children; the node passed in is not itself added.
void CollectNodes(INode* n, std::vector<INode*>& out) {
    for (int i = 0; i < n->NumberOfChildren(); ++i) {
        INode* c = n->GetChildNode(i);
        out.push_back(c);
        CollectNodes(c, out);
    }
}
}  // namespace

RenderNode::~RenderNode() {
    // The mesh belongs to this node only if GetRenderMesh set needDelete; otherwise the object
    // keeps it.
    if (needDelete) delete mesh;
}

RenderLight::~RenderLight() {
    if (generator) generator->DeleteThis();
}

RenderWorld::RenderWorld() = default;
RenderWorld::~RenderWorld() = default;

bool RenderWorld::Build(TimeValue t, bool shadows, std::string& error) {
    time = t;
    Interface* ip = GetCOREInterface();
    std::vector<INode*> all;
    CollectNodes(ip->GetRootNode(), all);
    std::vector<INode*> geometry;
    for (INode* n : all) {
        // This drops lights as well as geometry: a hidden light does not shine.
        if (n->IsHidden() || !n->Renderable()) continue;
        const ObjectState& os = n->EvalWorldState(t);
        if (!os.obj) continue;
        if (os.obj->SuperClassID() == LIGHT_CLASS_ID) {
            if (auto* l = dynamic_cast<LightObject*>(os.obj)) AddLight(n, l, t, shadows);
        } else if (os.obj->SuperClassID() == GEOMOBJECT_CLASS_ID && os.obj->IsRenderable()) {
            geometry.push_back(n);
        }
    }
    // When everything seen casts shadows, the scene of what is seen serves
    // the shadows too: no second copy of the meshes and their hierarchy.
    castersAreSeen_ = std::all_of(geometry.begin(), geometry.end(), [](INode* n) { return n->CastShadows(); });
    // AddNode reads castersAreSeen_ to decide whether to fill casters_, so the flag is settled
    // over the whole geometry list before the first node is added.
    for (INode* n : geometry)
        if (!AddNode(n, t, error)) return false;
    for (const auto& l : lights_)
        if (!withinRaySafeRange(l->tm.GetTrans())) {
            error = std::string("render: light \"") + l->node->GetName() + "\" " + OutOfRange(l->tm.GetTrans());
            return false;
        }
    // Committed once, after the last mesh has been added and before any ray is cast.
    seen_.commit();
    if (!castersAreSeen_) casters_.commit();
    // Materials read their parameters once per frame.
    std::set<Mtl*> mtls;
    // The set makes a material shared by several nodes update once, and a missing material ends
    // the build before any Update runs.
    for (auto& rn : nodes_) {
        if (!rn->mtl) {
            error = std::string("render: node \"") + rn->node->GetName() +
                    "\" has no material and the host has no Standard material to render it with";
            return false;
        }
        mtls.insert(rn->mtl);
    }
    for (Mtl* m : mtls) {
        Interval v = FOREVER;
        m->Update(t, v);
    }
    return true;
}

// NaN gets its own wording because it is not a distance; an infinite coordinate is reported as
// lying beyond the range.
std::string OutOfRange(const Point3& p) {
    const bool nan = std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z);
    char buf[200];
    if (nan) std::snprintf(buf, sizeof buf, "is not a number (at %g, %g, %g)", double(p.x), double(p.y), double(p.z));
    else
        std::snprintf(buf, sizeof buf, "lies beyond the %g units from the origin the ray tracer takes (at %g, %g, %g)",
                      double(kRaySafeRange), double(p.x), double(p.y), double(p.z));
    return buf;
}

bool RenderWorld::AddNode(INode* n, TimeValue t, std::string& error) {
    const ObjectState& os = n->EvalWorldState(t);
    auto* geom = dynamic_cast<GeomObject*>(os.obj);
    if (!geom) return true;
    auto rn = std::make_unique<RenderNode>();
    rn->node = n;
    // A matrix delivered with the object state takes precedence over the node's own.
    rn->objToWorld = os.tm ? *os.tm : n->GetObjTMAfterWSM(t);
    View view;
    rn->mesh = geom->GetRenderMesh(t, n, view, rn->needDelete);
    // A node that yields no mesh is left out without failing the render.
    if (!rn->mesh) return true;
    rn->mtl = n->GetMtl() ? n->GetMtl() : DefaultMaterial();
    rn->castShadows = n->CastShadows();
    // The ID is the node's index in nodes_, which GetRenderInstance relies on. It is taken after
    // the early returns above, so nodes left out cause no gaps.
    rn->nodeID = ULONG(nodes_.size());
    n->SetRenderID(rn->nodeID);

    const Mesh& m = *rn->mesh;
    std::vector<Point3> verts(m.verts.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        verts[i] = m.verts[i] * rn->objToWorld;
        if (!withinRaySafeRange(verts[i])) {
            error = std::string("render: a vertex of node \"") + n->GetName() + "\" " + OutOfRange(verts[i]);
            return false;
        }
        bounds_ += verts[i];
    }
    std::vector<uint32_t> tris;
    tris.reserve(m.faces.size() * 3);
    rn->faceNormals.resize(m.faces.size());
    rn->vertNormals.assign(verts.size(), Point3());
    bool smooth = false;
    for (size_t f = 0; f < m.faces.size(); ++f) {
        const Face& fc = m.faces[f];
        // A face with a corner index past the vertices gets no triangle, so triangle and face
        // numbers can differ. If face 1 of three is left out, faceOfTriangle is {0, 2} and
        // triangle 1 leads back to face 2.
        if (fc.v[0] >= verts.size() || fc.v[1] >= verts.size() || fc.v[2] >= verts.size()) continue;
        const Point3 &a = verts[fc.v[0]], &b = verts[fc.v[1]], &c = verts[fc.v[2]];
        const Point3 cross = CrossProd(b - a, c - a);
        rn->faceNormals[f] = Normalize(cross);
        if (fc.smGroup) {
            smooth = true;
            // The cross product is as long as twice the triangle's area, so adding it unnormalized
            // lets large faces weigh more in the vertex normal.
            for (DWORD v : fc.v) rn->vertNormals[v] += cross;
        }
        tris.insert(tris.end(), {fc.v[0], fc.v[1], fc.v[2]});
        rn->faceOfTriangle.push_back(uint32_t(f));
    }
    // An empty vertNormals tells SurfaceNormals to use the face normals.
    if (smooth)
        for (Point3& p : rn->vertNormals) p = Normalize(p);
    else rn->vertNormals.clear();
    seen_.addMesh(verts, tris);
    // Pushed in step with addMesh, because FirstHit uses the hit's mesh number as an index here.
    // The raw pointer stays valid when the unique_ptr moves into nodes_.
    seenOwners_.push_back(rn.get());
    if (rn->castShadows && !castersAreSeen_) {
        casters_.addMesh(verts, tris);
        casterOwners_.push_back(rn.get());
    }
    nodes_.push_back(std::move(rn));
    return true;
}

void RenderWorld::AddLight(INode* n, LightObject* light, TimeValue t, bool shadows) {
    auto rl = std::make_unique<RenderLight>();
    rl->node = n;
    Interval v = FOREVER;
    light->EvalLightState(t, v, rl->ls);
    // A light that is off at this time never enters lights_, so materials do not see it.
    if (!rl->ls.on) return;
    rl->tm = n->GetObjTMAfterWSM(t);
    // Lights shine along their axes whatever the node's scale.
    rl->tm.SetRow(0, Normalize(rl->tm.GetRow(0)));
    rl->tm.SetRow(1, Normalize(rl->tm.GetRow(1)));
    rl->tm.SetRow(2, Normalize(rl->tm.GetRow(2)));
    // Inverted after the axes were made unit length, so light space keeps world units: under a
    // node scaled by 2, a point 10 units off the axis still measures 10, as the cone radii need.
    rl->worldToLight = Inverse(rl->tm);
    rl->light = light;
    if (ExclList* ex = light->GetExclList()) {
        rl->exclusions = *ex;
        rl->excluding = true;
    }
    // Without a generator, Illuminate leaves the light unshadowed.
    if (shadows && rl->ls.shadow && light->GetShadowType()) {
        rl->shadowType = light->GetShadowType();
        rl->generator = rl->shadowType->CreateShadowGenerator(light, n, 0);
    }
    lights_.push_back(std::move(rl));
}

// Once kMax triangles are held no more are stored, though the start distance and the last surface
// still move on. The start distance never moves back.
void PassedSurfaces::Pass(const Surface& s) {
    if (count_ < kMax) passed_[size_t(count_++)] = s.triangle;
    // One step short of the surface passed: what lies at the very same
    // distance is found too, whichever way the ray caster breaks a tie.
    near_ = std::max(near_, std::nextafter(s.t, 0.0f));
    last_ = s;
}

// The tolerance is relative beyond distance 1: about 0.001 at 100, and a fixed 0.00001 below 1.
// Sharing a corner means sharing a vertex index of the same mesh.
bool PassedSurfaces::PassedAgain(const Surface& s) const {
    if (count_ == 0 || s.node != last_.node || std::fabs(s.t - last_.t) > 1e-5f * std::max(1.0f, last_.t)) return false;
    const Face &a = s.node->mesh->faces[size_t(s.face)], &b = last_.node->mesh->faces[size_t(last_.face)];
    for (DWORD v : a.v)
        if (v == b.v[0] || v == b.v[1] || v == b.v[2]) return true;
    return false;
}

Surface RenderWorld::NextHit(const RayScene& scene, const std::vector<RenderNode*>& owners, const Point3& org,
                             const Point3& dir, float tfar, const PassedSurfaces& passed) const {
    Surface s = FirstHit(scene, owners, org, dir, passed.Near(), tfar, passed.Skip());
    if (!s.found || !passed.PassedAgain(s)) return s;
    // Rare: the ray went through an edge of the surface it passed.
    PassedSurfaces more = passed;
    // Works on a copy, so the caller's list gains only the surface it passes itself. Each repeat
    // becomes the last surface of the copy, which lets the test follow a fan of triangles around
    // one corner.
    while (s.found && more.PassedAgain(s) && !more.Full()) {
        more.Pass(s);
        s = FirstHit(scene, owners, org, dir, more.Near(), tfar, more.Skip());
    }
    return s;
}

Surface RenderWorld::FirstHit(const RayScene& scene, const std::vector<RenderNode*>& owners, const Point3& org,
                              const Point3& dir, float tnear, float tfar,
                              std::span<const RayScene::TriangleRef> skip) const {
    Surface s;
    RayScene::Hit h = scene.intersect(org, dir, tnear, tfar, skip);
    if (!h.found) return s;
    s.found = true;
    s.node = owners[h.mesh];
    s.face = int(s.node->faceOfTriangle[h.triangle]);
    s.t = h.t;
    // u and v weigh the second and third corners and the first takes the rest: u = v = 0.25 gives
    // (0.5, 0.25, 0.25).
    s.bary = Point3(1 - h.u - h.v, h.u, h.v);
    s.triangle = {h.mesh, h.triangle};
    return s;
}

// The caller sets sc.mode beforehand. Set comes before Shade because the material reads its point,
// normals and face from sc.
void RenderWorld::ShadeSurface(const Surface& s, const Point3& org, const Point3& dir, RenderShadeContext& sc) const {
    sc.Set(s, org, dir);
    sc.ResetOutput();
    const Mesh& m = *s.node->mesh;
    sc.mtlNum = m.faces[size_t(s.face)].getMatID();
    s.node->mtl->Shade(sc);
}

// Adds colours front to back, each dimmed by the surfaces before it. A surface of colour 0.2 and
// transmission 0.5 before a background of 1 gives 0.2 + 0.5 * 1 = 0.7. The walk ends early once
// too little passes through, and after kMax surfaces it returns what it has without the
// background.
Color RenderWorld::Trace(const Point3& org, const Point3& dir, RenderShadeContext& sc) const {
    Color c(0, 0, 0), through(1, 1, 1);
    PassedSurfaces passed;
    sc.mode = SCMODE_NORMAL;
    while (!passed.Full()) {
        Surface s = FirstSeen(org, dir, &passed);
        if (!s.found) return c + through * background;
        ShadeSurface(s, org, dir, sc);
        c += through * sc.out.c;
        through = through * sc.out.t;
        if (std::max({through.r, through.g, through.b}) < 1.0f / 512) return c;
        passed.Pass(s);
    }
    return c;
}

Color RenderWorld::ShadowThrough(const Surface& caster, const Point3& org, const Point3& dir,
                                 RenderShadeContext& receiver) const {
    // The receiver is still being shaded, so the caster's material runs in the scratch context and
    // leaves the receiver's point, normals and output alone.
    RenderShadeContext& sc = receiver.Scratch();
    sc.SetShadowRay(receiver.Node(), receiver.FaceNumber());
    sc.mode = SCMODE_SHADOW;
    ShadeSurface(caster, org, dir, sc);
    return sc.out.t;
}

// Filters multiply: two casters that each let half through leave 0.25. An opaque caster ends the
// walk at once with black. dist counts in lengths of dir, and casters beyond it are not looked
// for.
Color RenderWorld::Transmission(const Point3& org, const Point3& dir, float dist, RenderShadeContext& receiver) const {
    Color through(1, 1, 1);
    PassedSurfaces passed;
    while (!passed.Full()) {
        Surface s = FirstCaster(org, dir, passed, dist);
        if (!s.found) break;
        through = through * ShadowThrough(s, org, dir, receiver);
        if (std::max({through.r, through.g, through.b}) < 1.0f / 512) return Color(0, 0, 0);
        passed.Pass(s);
    }
    return through;
}

BOOL RenderLight::Illuminate(ShadeContext& sc, const Point3& normal, Color& color, Point3& dir, float& dotNL,
                             float& diffuseCoef) {
    // Returns before any output is written, so color, dir and the rest hold nothing new for an
    // excluded node.
    if (excluding && !ExclListAdmits(&exclusions, sc.Node(), NT_AFFECT_ILLUM)) return FALSE;
    const Point3 p = sc.P();
    float atten = 1;
    const Point3 pos = tm.GetTrans(), axis = tm.GetRow(2);  // the light shines down -Z
    // Full light up to inner, none from outer, and a smooth step between: with 10 and 20, x = 15
    // gives u = 0.5 and a factor of 0.5.
    auto cone = [&](float inner, float outer, float x) {
        if (x <= inner) return 1.0f;
        if (x >= outer) return 0.0f;
        float u = (x - inner) / (outer - inner);
        return 1 - u * u * (3 - 2 * u);
    };
    switch (ls.type) {
    case DIRECT_LIGHT: {
        dir = axis;
        const Point3 q = p * worldToLight;
        // Here the sizes are radii around the axis. The falloff is kept above the hotspot so that
        // cone does not divide by zero.
        atten = cone(ls.hotsize, std::max(ls.fallsize, ls.hotsize + 1e-4f), std::sqrt(q.x * q.x + q.y * q.y));
        break;
    }
    case SPOT_LIGHT: {
        dir = Normalize(pos - p);
        // The angle off the axis in degrees; the clamp keeps a rounded dot product within what
        // acos accepts. The sizes are full cone angles and so are halved: 40 and 60 mean full
        // light up to 20 degrees and none from 30.
        const float angle = std::acos(std::clamp(DotProd(-dir, -axis), -1.0f, 1.0f)) * 180.0f / 3.14159265f;
        atten = cone(ls.hotsize * 0.5f, std::max(ls.fallsize, ls.hotsize + 1e-3f) * 0.5f, angle);
        break;
    }
    default: dir = Normalize(pos - p);
    }
    dotNL = DotProd(normal, dir);
    diffuseCoef = std::max(0.0f, dotNL);
    color = ls.color * (ls.intens * atten);
    // Decided before the shadow, so no shadow work is spent on points outside the cone or facing
    // away.
    if (atten <= 0 || dotNL <= 0) {
        color = Color(0, 0, 0);
        return FALSE;
    }
    if (generator) {
        Color filter(1, 1, 1);
        const float lit = Shadow(sc, normal, filter);
        color = color * filter * lit;
        if (lit <= 0) return FALSE;
    }
    return TRUE;
}

// The step grows with the scene: at bias 1 it is 0.01 units up to a diagonal of 10000, and 0.05 at
// 50000. It goes along both the normal, turned to the light's side, and the direction to the
// light.
Point3 RenderWorld::ShadowRayOrigin(ShadeContext& sc, const Point3& toLight, float bias) const {
    Point3 g = sc.GNormal();
    if (DotProd(g, toLight) < 0) g = -g;
    const float scale = bounds_.IsEmpty() ? 1.0f : std::max(1.0f, bounds_.Width().Length() * 1e-4f);
    const float eps = bias * 0.01f * scale;
    return sc.P() + g * eps + toLight * eps;
}

void SurfaceNormals(const Surface& s, const Point3& v, Point3& gNormal, Point3& normal) {
    gNormal = s.node->faceNormals[size_t(s.face)];
    Point3 n = gNormal;
    const Face& f = s.node->mesh->faces[size_t(s.face)];
    if (f.smGroup && !s.node->vertNormals.empty()) {
        n = Normalize(s.node->vertNormals[f.v[0]] * s.bary.x + s.node->vertNormals[f.v[1]] * s.bary.y +
                      s.node->vertNormals[f.v[2]] * s.bary.z);
        // Corner normals that cancel out leave no direction, so the face normal stands in.
        if (n.LengthSquared() == 0) n = gNormal;
    }
    // A face seen from behind has both normals turned round. On one seen from the front, a shading
    // normal that leans away from the viewer gives way to the face normal.
    if (DotProd(gNormal, v) > 0) {
        gNormal = -gNormal;
        n = -n;
    } else if (DotProd(n, v) > 0) {
        n = gNormal;
    }
    normal = n;
}

void RenderShadeContext::Set(const Surface& s, const Point3& org, const Point3& dir) {
    node_ = s.node;
    face_ = s.face;
    bary_ = s.bary;
    // t counts in lengths of dir as given, so the point uses dir itself and only the view vector
    // is normalized.
    p_ = org + dir * s.t;
    v_ = Normalize(dir);
    SurfaceNormals(s, v_, gNormal_, normal_);
    // Kept apart so that OrigNormal still answers with this after a material calls SetNormal.
    origNormal_ = normal_;
}

// The channel is ignored. A mesh without one texture face per face falls back to the barycentric
// weights, and a texture index out of range gives a default point.
Point3 RenderShadeContext::UVW(int) {
    const Mesh& m = *node_->mesh;
    if (m.tvFace.size() != m.faces.size() || m.tVerts.empty()) return Point3(bary_.y, bary_.z, 0);
    const TVFace& tf = m.tvFace[size_t(face_)];
    if (tf.t[0] >= m.tVerts.size() || tf.t[1] >= m.tVerts.size() || tf.t[2] >= m.tVerts.size()) return Point3();
    return m.tVerts[tf.t[0]] * bary_.x + m.tVerts[tf.t[1]] * bary_.y + m.tVerts[tf.t[2]] * bary_.z;
}

// Made on first use and then reused, so shadow rays do not allocate one each. A scratch context
// can have its own in turn, which keeps nested shading apart.
RenderShadeContext& RenderShadeContext::Scratch() {
    if (!scratch_) scratch_ = std::make_unique<RenderShadeContext>(world_);
    return *scratch_;
}
}  // namespace host
