#pragma once
// A mesh in Embree, for checking the surface analysis against a general ray
// tracer: the first hit of a ray cast straight down.
#include "shared/host/Mesh.h"
#include <embree3/rtcore.h>
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

class EmbreeSurface {
public:
    // The world-space vertices and faces of `mesh`, BVH built on one thread.
    explicit EmbreeSurface(const Mesh& mesh) : device_(rtcNewDevice("threads=1")) {
        if (!device_) throw std::runtime_error("embree: no device");
        verts_.reserve(size_t(mesh.getNumVerts()) * 3 + 1);  // Embree reads 16 bytes per vertex
        for (const Point3& p : mesh.verts) verts_.insert(verts_.end(), {p.x, p.y, p.z});
        verts_.push_back(0);
        index_.reserve(size_t(mesh.getNumFaces()) * 3);
        for (const Face& f : mesh.faces) index_.insert(index_.end(), {f.v[0], f.v[1], f.v[2]});
        top_ = mesh.getBoundingBox().pmax.z + 1.0f;
        commit();
    }
    ~EmbreeSurface() {
        if (scene_) rtcReleaseScene(scene_);
        rtcReleaseDevice(device_);
    }
    EmbreeSurface(const EmbreeSurface&) = delete;
    EmbreeSurface& operator=(const EmbreeSurface&) = delete;

    // Builds the scene again from the same arrays.
    void commit() {
        if (scene_) rtcReleaseScene(scene_);
        scene_ = rtcNewScene(device_);
        RTCGeometry g = rtcNewGeometry(device_, RTC_GEOMETRY_TYPE_TRIANGLE);
        rtcSetSharedGeometryBuffer(g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, verts_.data(), 0,
                                   3 * sizeof(float), (verts_.size() - 1) / 3);
        rtcSetSharedGeometryBuffer(g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, index_.data(), 0,
                                   3 * sizeof(unsigned), index_.size() / 3);
        rtcCommitGeometry(g);
        rtcAttachGeometry(scene_, g);
        rtcReleaseGeometry(g);
        rtcCommitScene(scene_);
    }

    struct Hit {
        float z;
        Point3 ng;      // the geometric normal, not normalised
        float margin;   // the smallest barycentric coordinate: how far inside its face
    };

    // The first hit of a ray cast down from above the mesh through (x, y).
    bool down(float x, float y, Hit& hit) const {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        RTCRayHit rh{};
        rh.ray.org_x = x;
        rh.ray.org_y = y;
        rh.ray.org_z = top_;
        rh.ray.dir_z = -1.0f;
        rh.ray.tnear = 0.0f;
        rh.ray.tfar = std::numeric_limits<float>::infinity();
        rh.ray.mask = ~0u;
        rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
        rtcIntersect1(scene_, &context, &rh);
        if (rh.hit.geomID == RTC_INVALID_GEOMETRY_ID) return false;
        hit.z = top_ - rh.ray.tfar;
        hit.ng = {rh.hit.Ng_x, rh.hit.Ng_y, rh.hit.Ng_z};
        hit.margin = std::min({rh.hit.u, rh.hit.v, 1.0f - rh.hit.u - rh.hit.v});
        return true;
    }

private:
    RTCDevice device_;
    RTCScene scene_ = nullptr;
    std::vector<float> verts_;
    std::vector<unsigned> index_;
    float top_ = 0;
};
