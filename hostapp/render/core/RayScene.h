#pragma once
#include "shared/host/Point3.h"
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Triangle meshes in world space, ray cast with Embree. Each added mesh gets
// a geometry ID in the order of adding; a hit names the mesh and the
// triangle's index within the triangles handed in for it.
class RayScene {
public:
    // deviceConfig: Embree's device configuration, such as "threads=1" to
    // build on the calling thread alone; null for Embree's defaults. Throws
    // std::runtime_error when Embree refuses the configuration.
    explicit RayScene(const char* deviceConfig = nullptr);
    ~RayScene();
    RayScene(const RayScene&) = delete;
    RayScene& operator=(const RayScene&) = delete;

    // Copies the vertices and the index triples; answers the geometry ID.
    // Meshes without triangles are accepted (they are never hit).
    unsigned addMesh(const std::vector<Point3>& verts, const std::vector<uint32_t>& triangles);
    void commit();

    struct Hit {
        bool found = false;
        float t = 0;
        unsigned mesh = 0;
        unsigned triangle = 0;
        float u = 0, v = 0;  // barycentrics of the second and third corner
        Point3 normal;       // geometric normal, not normalised
    };
    // A triangle by its mesh and its index within the mesh.
    struct TriangleRef {
        unsigned mesh = 0;
        unsigned triangle = 0;
    };
    // The first hit of the ray org + t*dir with tnear <= t <= tfar, leaving
    // out the triangles of `skip`: a ray continued behind what it passed
    // starts where it passed it and skips only those triangles, so that a
    // surface touching them is still found however close behind it lies.
    Hit intersect(const Point3& org, const Point3& dir, float tnear, float tfar,
                  std::span<const TriangleRef> skip = {}) const;
    // Whether anything lies on the ray within [tnear, tfar].
    bool occluded(const Point3& org, const Point3& dir, float tnear, float tfar) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
