#pragma once
// A surface mesh in the host's ray tracer (Embree), to check the surface
// analysis against: the first hit of a ray cast straight down.
#include "hostapp/render/core/RayScene.h"
#include "shared/host/Mesh.h"
#include <algorithm>
#include <memory>
#include <vector>

// `mesh` in world coordinates, added to `scene` but not committed.
inline void addSurface(RayScene& scene, const Mesh& mesh) {
    std::vector<uint32_t> triangles;
    triangles.reserve(size_t(mesh.getNumFaces()) * 3);
    for (const Face& f : mesh.faces) triangles.insert(triangles.end(), {f.v[0], f.v[1], f.v[2]});
    scene.addMesh(mesh.verts, triangles);
}

struct DownwardHit {
    bool found = false;
    float z = 0;
    Point3 normal;     // geometric, not normalised
    float margin = 0;  // the smallest barycentric coordinate: how far inside its face
};

// The first hit of a ray cast down through (x, y) from the height `top`.
inline DownwardHit castDown(const RayScene& scene, float x, float y, float top) {
    const RayScene::Hit h = scene.intersect({x, y, top}, {0, 0, -1}, 0, 1e30f);
    DownwardHit d;
    if (!h.found) return d;
    d.found = true;
    d.z = top - h.t;
    d.normal = h.normal;
    d.margin = std::min({h.u, h.v, 1.0f - h.u - h.v});
    return d;
}
