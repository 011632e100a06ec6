#pragma once
#include "shared/host/Matrix3.h"
#include "surf/SurfaceTriangle.h"
#include <cstdint>
#include <memory>
#include <vector>

class Mesh;
class SurfaceProgress;

// A listed face as a lookup reads it: its xy corners ordered by rising y,
// the slopes dx/dy of its edges and its plane. Cell lists hold these
// themselves rather than face indices, so that a lookup reads one run of
// memory and divides nothing until it has found its face.
struct SurfaceCandidate {
    float loY, midY, hiY;
    float loX, midX, hiX;
    float longSlope, lowSlope, highSlope;  // edges lo-hi, lo-mid, mid-hi; 0 when level
    float nx, ny, nz, d;                   // the face's SurfaceTriangle plane
    uint32_t face;                         // its index in the mesh
};

// A surface seen from above: for a point (x, y) of the world ground plane,
// the height where a vertical line through it meets the surface and the
// normal there. A uniform grid over the surface's world rectangle lists, per
// cell, the upward faces that cover part of it, highest face index first, so
// that where the surface overlaps itself the face with the highest index
// wins. Built once, read-only afterwards.
class SurfaceAnalysis {
public:
    // What the analysis was built from; identifies it in the surface cache.
    const void* surface = nullptr;

    int columns = 0, rows = 0;
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    float xScale = 0, yScale = 0;  // cells per world unit

    // Cell (c, r) is entry e = r * columns + c. Its list starts with the
    // headSize candidates of heads[e * headSize ...], where places left over
    // hold a candidate that holds no point, and goes on with
    // tails[tailStart[e]] .. tails[tailStart[e + 1] - 1]. headSize is the
    // mean length of a list, so a lookup mostly reads the head block alone,
    // at a place computed from the cell, without first reading where the
    // list is. Each face is kept, plane solved, in the lists of the cells it
    // covers and nowhere else. Empty when the analysis has no cells.
    int headSize = 0;
    std::unique_ptr<SurfaceCandidate[]> heads;
    std::vector<uint32_t> tailStart;
    std::unique_ptr<SurfaceCandidate[]> tails;

    static constexpr const char* kProgressTitle = "Analyzing surface...";

    // Analyses `mesh` (object space, or null when the surface gave none) placed
    // in the world by `tm`, reporting to `progress` when given. Shows the wait
    // cursor while it runs.
    static SurfaceAnalysis build(const void* surface, const Mesh* mesh, const Matrix3& tm,
                                 SurfaceProgress* progress = nullptr);

    bool hasCells() const { return columns > 0; }
    // The faces listed in cell (c, r), in list order.
    std::vector<uint32_t> cellFaces(int c, int r) const;
    // Listed entries in all cells.
    size_t listedCount() const;

    // The surface under or over (x, y): false when nothing is hit; otherwise
    // the height of the face hit and its normal.
    bool heightAt(float x, float y, float& z, Point3& normal) const;
};
