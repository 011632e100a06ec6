#pragma once
#include "shared/host/Matrix3.h"
#include "surf/SurfaceTriangle.h"
#include <cstdint>
#include <span>
#include <vector>

class Mesh;
class SurfaceProgress;

// A surface seen from above: for a point (x, y) of the world ground plane,
// the height where a vertical line through it meets the surface and the
// normal there. A uniform grid over the surface's world rectangle lists, per
// cell, the upward faces whose xy rectangle reaches into it, highest face
// index first, so that where the surface overlaps itself the face with the
// highest index wins. Built once, read-only afterwards.
class SurfaceAnalysis {
public:
    // What the analysis was built from; identifies it in the surface cache.
    const void* surface = nullptr;

    int columns = 0, rows = 0;
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    float xScale = 0, yScale = 0;  // cells per world unit

    // The cell lists packed end to end: cell (c, r) is entry e = r * columns + c
    // and lists cellFaces[cellStart[e]] .. cellFaces[cellStart[e + 1] - 1].
    // Empty when the analysis has no cells.
    std::vector<uint32_t> cellStart;
    std::vector<uint32_t> cellFaces;

    // One per face of the surface mesh, in face order.
    std::vector<SurfaceTriangle> triangles;

    static constexpr const char* kProgressTitle = "Analyzing surface...";

    // Analyses `mesh` (object space, or null when the surface gave none) placed
    // in the world by `tm`, reporting to `progress` when given. Shows the wait
    // cursor while it runs.
    static SurfaceAnalysis build(const void* surface, const Mesh* mesh, const Matrix3& tm,
                                 SurfaceProgress* progress = nullptr);

    bool hasCells() const { return !cellStart.empty(); }
    std::span<const uint32_t> cell(int c, int r) const;

    // The surface under or over (x, y): false when nothing is hit; otherwise
    // the height of the face hit and its normal.
    bool heightAt(float x, float y, float& z, Point3& normal) const;
};
