#pragma once
#include "cardels/surf/core/SurfaceTriangle.h"
#include "shared/host/Matrix3.h"
#include <cstdint>
#include <vector>

class Mesh;

// A surface's faces in the world, its vertices transformed once: the faces
// as the surface analysis sees them (the same vertices, the same normals)
// and the texture coordinates at a point of a face.
class WorldSurface {
public:
    WorldSurface(const Mesh& mesh, const Matrix3& tm, int threads);

    size_t faceCount() const;
    // Face f in the world; a face without area, or naming a vertex the mesh
    // does not have, has a zero normal.
    SurfaceTriangle face(size_t f) const;
    // Whether every face has its texture face.
    bool hasUvw() const { return hasUvw_; }
    // The texture coordinates at (x, y) of face f seen from above; false
    // when the surface has none there.
    bool uvwAt(uint32_t f, float x, float y, Point3& uvw) const;

private:
    const Mesh& mesh_;
    bool mirrored_;
    bool hasUvw_;
    std::vector<Point3> placed_;  // the vertices in the world, unless the mesh has them there
    const Point3* verts_;
    size_t vertCount_;
};
