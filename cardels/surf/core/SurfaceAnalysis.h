#pragma once
#include "SurfaceTriangle.h"
#include "shared/host/Matrix3.h"
#include <cstdint>
#include <memory>
#include <vector>

class Mesh;
class SurfaceProgress;
class WaitCursor;
class SurfaceHeightField;
struct SurfaceCandidate;
struct FaceHit;
namespace surface_build {
class WorldFaces;
class PercentMeter;
}  // namespace surface_build

// What a build shows while it runs: a progress display, the wait cursor,
// both or neither. A build handed only a progress display shows no cursor.
struct SurfaceBuildUi {
    SurfaceBuildUi(SurfaceProgress* progress = nullptr, WaitCursor* cursor = nullptr)
        : progress(progress), cursor(cursor) {}
    SurfaceProgress* progress;
    WaitCursor* cursor;
};

// A surface seen from above: for a point (x, y) of the world ground plane,
// the height where a vertical line through it meets the surface and the
// normal there. A uniform grid over the surface's world rectangle, about one
// cell per two faces, lists per cell the upward faces that cover part of
// it, highest face index first, so that where the surface overlaps itself
// the face with the highest index wins. Built once, read-only afterwards.
class SurfaceAnalysis {
public:
    // What the analysis was built from; identifies it in the surface cache.
    const void* surface = nullptr;

    int columns = 0, rows = 0;
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    float xScale = 0, yScale = 0;  // cells per world unit

    static constexpr const char* kProgressTitle = "Analyzing surface...";

    // Analyses `mesh` (object space, or null when the surface gave none) placed
    // in the world by `tm`, reporting to the progress display and showing the
    // wait cursor that `ui` holds, if any. Throws std::bad_alloc when memory
    // runs out and std::length_error when the lists would hold more than 2^32
    // entries. allowHeightField false keeps a height field in lists all the
    // same (for tests and measurements: the answers are the same).
    static SurfaceAnalysis build(const void* surface, const Mesh* mesh, const Matrix3& tm,
                                 const SurfaceBuildUi& ui = {}, bool allowHeightField = true);

    SurfaceAnalysis();
    SurfaceAnalysis(SurfaceAnalysis&&) noexcept;
    SurfaceAnalysis& operator=(SurfaceAnalysis&&) noexcept;
    ~SurfaceAnalysis();

    bool hasCells() const { return columns > 0; }

    // The surface under or over (x, y): false when nothing is hit; otherwise
    // the height of the face hit and its normal.
    bool heightAt(float x, float y, float& z, Point3& normal) const;

    // The heights under many points at once, with the answers heightAt would
    // give. While it tests the faces under one point it asks memory for the
    // lists of the points after it, so that their reads overlap.
    struct Height {
        bool found;
        float z;
        Point3 normal;
        uint32_t face;  // the index of the face hit, in the mesh the analysis was built from
    };
    void heightsAt(const Point2* points, size_t count, Height* heights) const;
    // heightAt's answer for one point, with the face it comes from.
    bool hitAt(float x, float y, Height& h) const;

    // How the lists are kept, for tests and measurements.
    std::vector<uint32_t> cellFaces(int c, int r) const;  // cell (c, r)'s list, in order
    size_t listedCount() const;                           // entries of all lists
    size_t tailCount() const;                             // entries beyond the head blocks
    bool listsHoldCopies() const { return copies_; }
    bool isHeightField() const { return field_ != nullptr; }

private:
    // Cell (c, r) is entry e = r * columns + c. Its list starts with a head
    // block of headSize_ places at e * headSize_, places left over holding
    // nothing that holds a point, and goes on in the tails, which follow the
    // head blocks of all cells, from tailStart_[e] to tailStart_[e + 1].
    // headSize_ is the mean length of a list, so that a lookup mostly reads
    // its head block alone, at a place computed from the cell.
    //
    // Where faces are listed about once each, as on a height field whose
    // quads line up with the cells, lists hold the faces' candidates
    // themselves (copies_) and a lookup reads one run of memory. Where faces
    // cover several cells each, copies would multiply the memory; lists then
    // hold indices into candidates_, which keeps each listed face once. A
    // height field whose quads line up with the cells is kept in neither
    // form but as its grid lines and heights (field_), which hold the same
    // lists in a few bytes per face.
    using WorldFaces = surface_build::WorldFaces;
    using PercentMeter = surface_build::PercentMeter;
    bool buildHeightField(const WorldFaces& faces, int faceCount, PercentMeter& meter);
    void buildLists(const WorldFaces& faces, int faceCount, std::vector<uint32_t>& counts, uint64_t total,
                    uint32_t listedFaces, PercentMeter& meter);
    size_t place(size_t e, uint32_t k) const;  // where entry k of cell e's list is kept
    size_t tailBase() const { return size_t(columns) * size_t(rows) * size_t(headSize_); }
    const SurfaceCandidate& at(size_t p) const;  // the candidate kept at place p
    bool firstHoldingIn(int c, int r, float x, float y, FaceHit& hit) const;
    void prefetchCell(float x, float y) const;        // what a lookup at (x, y) reads first
    void prefetchCandidates(float x, float y) const;  // and, with indices, the candidates they name

    bool mirrored_ = false;
    int headSize_ = 0;
    bool copies_ = false;
    std::vector<uint32_t> tailStart_;
    std::unique_ptr<SurfaceCandidate[]> candidates_;
    std::unique_ptr<uint32_t[]> indices_;
    std::unique_ptr<SurfaceHeightField> field_;
};
