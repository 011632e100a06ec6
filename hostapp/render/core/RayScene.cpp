#include "RayScene.h"
#include <cstring>
#include <embree3/rtcore.h>
#include <limits>
#include <stdexcept>

// Owns the device and the scene, so that whatever was made is released
// however the constructor ends.
struct RayScene::Impl {
    RTCDevice device = nullptr;
    RTCScene scene = nullptr;
    unsigned count = 0;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        if (scene) rtcReleaseScene(scene);
        if (device) rtcReleaseDevice(device);
    }
};

RayScene::RayScene(const char* deviceConfig) : impl_(std::make_unique<Impl>()) {
    impl_->device = rtcNewDevice(deviceConfig);
    if (!impl_->device) throw std::runtime_error("cannot start the ray tracing device");
    impl_->scene = rtcNewScene(impl_->device);
    if (!impl_->scene) throw std::runtime_error("cannot make a ray tracing scene");
    // Rays through shared edges must hit one of the two triangles; rays
    // continued behind a surface skip what they passed through a filter.
    rtcSetSceneFlags(impl_->scene, RTC_SCENE_FLAG_ROBUST | RTC_SCENE_FLAG_CONTEXT_FILTER_FUNCTION);
}

RayScene::~RayScene() = default;

unsigned RayScene::addMesh(const std::vector<Point3>& verts, const std::vector<uint32_t>& triangles) {
    RTCGeometry g = rtcNewGeometry(impl_->device, RTC_GEOMETRY_TYPE_TRIANGLE);
    // Embree reads vertices with 16-byte loads: its own buffers carry the padding.
    const size_t nv = verts.size(), nt = triangles.size() / 3;
    auto* vb = static_cast<float*>(
        rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), nv));
    if (nv) std::memcpy(vb, verts.data(), nv * sizeof(Point3));
    auto* ib = static_cast<uint32_t*>(
        rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(uint32_t), nt));
    if (nt) std::memcpy(ib, triangles.data(), nt * 3 * sizeof(uint32_t));
    rtcCommitGeometry(g);
    unsigned id = rtcAttachGeometry(impl_->scene, g);
    rtcReleaseGeometry(g);
    impl_->count++;
    return id;
}

void RayScene::commit() { rtcCommitScene(impl_->scene); }

namespace {
RTCRayHit MakeRay(const Point3& org, const Point3& dir, float tnear, float tfar) {
    RTCRayHit rh;
    rh.ray.org_x = org.x;
    rh.ray.org_y = org.y;
    rh.ray.org_z = org.z;
    rh.ray.dir_x = dir.x;
    rh.ray.dir_y = dir.y;
    rh.ray.dir_z = dir.z;
    rh.ray.tnear = tnear;
    rh.ray.tfar = tfar;
    rh.ray.time = 0;
    rh.ray.mask = 0xFFFFFFFF;
    rh.ray.id = 0;
    rh.ray.flags = 0;
    rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    rh.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
    return rh;
}

// Embree hands the filter the context it was given: the triangles to skip
// travel behind it.
struct SkipContext {
    RTCIntersectContext embree;
    std::span<const RayScene::TriangleRef> skip;
};

void SkipPassed(const RTCFilterFunctionNArguments* args) {
    const auto* c = reinterpret_cast<const SkipContext*>(args->context);
    for (unsigned i = 0; i < args->N; ++i) {
        if (!args->valid[i]) continue;
        const unsigned mesh = RTCHitN_geomID(args->hit, args->N, i), tri = RTCHitN_primID(args->hit, args->N, i);
        for (const RayScene::TriangleRef& r : c->skip)
            if (r.mesh == mesh && r.triangle == tri) {
                args->valid[i] = 0;
                break;
            }
    }
}
}  // namespace

RayScene::Hit RayScene::intersect(const Point3& org, const Point3& dir, float tnear, float tfar,
                                  std::span<const TriangleRef> skip) const {
    SkipContext ctx;
    rtcInitIntersectContext(&ctx.embree);
    ctx.skip = skip;
    // The first layer of every ray goes without the filter.
    if (!skip.empty()) ctx.embree.filter = SkipPassed;
    RTCRayHit rh = MakeRay(org, dir, tnear, tfar);
    rtcIntersect1(impl_->scene, &ctx.embree, &rh);
    Hit h;
    if (rh.hit.geomID == RTC_INVALID_GEOMETRY_ID) return h;
    h.found = true;
    h.t = rh.ray.tfar;
    h.mesh = rh.hit.geomID;
    h.triangle = rh.hit.primID;
    h.u = rh.hit.u;
    h.v = rh.hit.v;
    h.normal = Point3(rh.hit.Ng_x, rh.hit.Ng_y, rh.hit.Ng_z);
    return h;
}

bool RayScene::occluded(const Point3& org, const Point3& dir, float tnear, float tfar) const {
    RTCIntersectContext ctx;
    rtcInitIntersectContext(&ctx);
    RTCRayHit rh = MakeRay(org, dir, tnear, tfar);
    rtcOccluded1(impl_->scene, &ctx, &rh.ray);
    return rh.ray.tfar < 0;  // Embree marks an occluded ray with tfar = -inf
}
