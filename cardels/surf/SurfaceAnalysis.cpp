#include "surf/SurfaceAnalysis.h"
#include "shared/host/Mesh.h"
#include "surf/SurfaceProgress.h"
#include "surf/WaitCursor.h"
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// The grid coordinate of an offset from the rectangle's lower bound. Lookups
// and insertion share it: since it rises with the offset, a face listed from
// the cell of its minimum to the cell of its maximum is in the cell of every
// point it covers. Offsets just below a cell boundary (within 0.00001 of a
// cell) count to the next cell; anything beyond the grid, including values
// that are not numbers, is held to the first or last cell.
inline int cellCoord(float offset, float scale, int count) {
    const float v = offset * scale + 0.00001f;
    if (!(v >= 1.0f)) return 0;
    if (v >= float(count)) return count - 1;
    return int(v);
}

// Grid size: about one cell per two faces, cells close to square.
void chooseGridSize(SurfaceAnalysis& a, int faceCount) {
    const int half = faceCount / 2;
    const double width = double(a.xMax) - double(a.xMin);
    const double depth = double(a.yMax) - double(a.yMin);
    // A surface standing on a vertical plane or line, or a single face, gets
    // no cells: nothing of it can be seen from above.
    if (half == 0 || !(width > 0) || !(depth > 0) || !std::isfinite(width) || !std::isfinite(depth)) return;
    const double aspect = width / depth;
    int columns, rows;
    if (aspect >= 1.0) {
        rows = int(std::sqrt(half / aspect) + 0.5 + 0.00001);
        if (rows == 0) rows = 1;
        columns = half / rows;
    } else {
        columns = int(std::sqrt(half * aspect) + 0.5 + 0.00001);
        if (columns == 0) columns = 1;
        rows = half / columns;
    }
    const float xScale = float(columns) / (a.xMax - a.xMin);
    const float yScale = float(rows) / (a.yMax - a.yMin);
    if (!std::isfinite(xScale) || !std::isfinite(yScale)) return;
    a.columns = columns;
    a.rows = rows;
    a.xScale = xScale;
    a.yScale = yScale;
}

// The cells a face's xy rectangle reaches into.
struct CellRange {
    int c0, r0, c1, r1;
};

CellRange cellsOf(const SurfaceAnalysis& a, const SurfaceTriangle& t) {
    const float minX = std::min({t.p0.x, t.p1.x, t.p2.x}), maxX = std::max({t.p0.x, t.p1.x, t.p2.x});
    const float minY = std::min({t.p0.y, t.p1.y, t.p2.y}), maxY = std::max({t.p0.y, t.p1.y, t.p2.y});
    return {cellCoord(minX - a.xMin, a.xScale, a.columns), cellCoord(minY - a.yMin, a.yScale, a.rows),
            cellCoord(maxX - a.xMin, a.xScale, a.columns), cellCoord(maxY - a.yMin, a.yScale, a.rows)};
}

// Only faces that look up can be hit. Exactly vertical faces (normal.z = 0)
// have no height to give, and faces without area or with coordinates that
// are not numbers have a zero or non-number normal; none of them is listed.
inline bool listed(const SurfaceTriangle& t) { return t.normal.z > 0; }

// Progress in whole percent of faces done, reported only when it changes.
class PercentMeter {
public:
    PercentMeter(SurfaceProgress* progress, int total) : progress_(progress), total_(total) {
        if (progress_) progress_->start(SurfaceAnalysis::kProgressTitle);
        next_ = progress_ ? firstFaceOf(1) : std::numeric_limits<int64_t>::max();
    }
    ~PercentMeter() {
        if (progress_) progress_->end();
    }
    void at(int face) {
        if (face < next_) return;
        percent_ = int(int64_t(face) * 100 / total_);
        progress_->update(percent_);
        next_ = firstFaceOf(percent_ + 1);
    }

private:
    // The first face i with i * 100 div total >= p.
    int64_t firstFaceOf(int p) const { return (int64_t(p) * total_ + 99) / 100; }

    SurfaceProgress* progress_;
    int64_t total_;
    int64_t next_;
    int percent_ = 0;
};

}  // namespace

SurfaceAnalysis SurfaceAnalysis::build(const void* surface, const Mesh* mesh, const Matrix3& tm,
                                       SurfaceProgress* progress) {
    WaitCursorScope waitCursor;
    SurfaceAnalysis a;
    a.surface = surface;
    if (!mesh || mesh->getNumFaces() == 0) return a;
    const int faceCount = mesh->getNumFaces();
    const int vertCount = mesh->getNumVerts();

    const Box3 world = mesh->getBoundingBox() * tm;
    a.xMin = world.pmin.x;
    a.yMin = world.pmin.y;
    a.xMax = world.pmax.x;
    a.yMax = world.pmax.y;
    chooseGridSize(a, faceCount);
    const bool grid = a.columns > 0;
    const size_t cellCount = size_t(a.columns) * size_t(a.rows);

    // A mirroring transform turns the faces' winding; swapping the edges of
    // the cross product keeps the normals on the side they were made for.
    const bool mirrors = tm.Determinant() < 0;

    // Faces share vertices, so each vertex is transformed once.
    std::vector<Point3> verts(static_cast<size_t>(vertCount));
    for (int v = 0; v < vertCount; ++v) verts[v] = mesh->verts[v] * tm;

    a.triangles.resize(size_t(faceCount));
    std::vector<uint64_t> counts(grid ? cellCount + 1 : 0, 0);
    {
        PercentMeter meter(progress, faceCount);
        for (int i = 0; i < faceCount; ++i) {
            meter.at(i);
            const DWORD* fv = mesh->faces[i].v;
            // A face naming a vertex the mesh does not have stays a zero
            // triangle that is never listed.
            if (fv[0] >= DWORD(vertCount) || fv[1] >= DWORD(vertCount) || fv[2] >= DWORD(vertCount)) continue;
            SurfaceTriangle& t = a.triangles[i];
            t.p0 = verts[fv[0]];
            t.p1 = verts[fv[1]];
            t.p2 = verts[fv[2]];
            const Point3 e1 = t.p1 - t.p0, e2 = t.p2 - t.p0;
            t.normal = Normalize(mirrors ? CrossProd(e2, e1) : CrossProd(e1, e2));
            t.d = -DotProd(t.normal, t.p0);
            if (!grid || !listed(t)) continue;
            const CellRange cr = cellsOf(a, t);
            for (int r = cr.r0; r <= cr.r1; ++r) {
                uint64_t* row = &counts[size_t(r) * size_t(a.columns)];
                for (int c = cr.c0; c <= cr.c1; ++c) ++row[c];
            }
        }
    }
    if (!grid) return a;

    // Packed cell lists: offsets from the counts, then the faces filled in
    // from the highest index down so that each list runs from the highest.
    uint64_t total = 0;
    for (uint64_t& n : counts) {
        const uint64_t c = n;
        n = total;
        total += c;
    }
    if (total > std::numeric_limits<uint32_t>::max())
        throw std::length_error("surface analysis: too many cell entries");
    a.cellStart.assign(counts.begin(), counts.end());
    a.cellFaces.resize(size_t(total));
    std::vector<uint32_t>& cursor = a.cellStart;  // advanced while filling, restored below
    for (int i = faceCount - 1; i >= 0; --i) {
        const SurfaceTriangle& t = a.triangles[i];
        if (!listed(t)) continue;
        const CellRange cr = cellsOf(a, t);
        for (int r = cr.r0; r <= cr.r1; ++r) {
            uint32_t* row = &cursor[size_t(r) * size_t(a.columns)];
            for (int c = cr.c0; c <= cr.c1; ++c) a.cellFaces[row[c]++] = uint32_t(i);
        }
    }
    // Each cursor now holds its cell's end, the next cell's start.
    for (size_t e = cellCount; e > 0; --e) a.cellStart[e] = a.cellStart[e - 1];
    a.cellStart[0] = 0;
    return a;
}

std::span<const uint32_t> SurfaceAnalysis::cell(int c, int r) const {
    if (!hasCells() || c < 0 || c >= columns || r < 0 || r >= rows) return {};
    const size_t e = size_t(r) * size_t(columns) + size_t(c);
    return {cellFaces.data() + cellStart[e], cellFaces.data() + cellStart[e + 1]};
}

namespace {

// Even-odd crossing test in the xy plane. Each edge is taken from its lower
// end, so the two faces that share an edge compute the very same crossing
// and a point on the edge belongs to exactly one of them: the one on its +x
// side, since a crossing counts only strictly to the right of the point.
inline bool crosses(const Point3& p, const Point3& q, float x, float y) {
    const Point3& a = p.y <= q.y ? p : q;
    const Point3& b = p.y <= q.y ? q : p;
    if (!(a.y <= y && y < b.y)) return false;
    return (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x > x;
}

inline bool containsXY(const SurfaceTriangle& t, float x, float y) {
    return crosses(t.p0, t.p2, x, y) ^ crosses(t.p1, t.p0, x, y) ^ crosses(t.p2, t.p1, x, y);
}

}  // namespace

bool SurfaceAnalysis::heightAt(float x, float y, float& z, Point3& normal) const {
    if (!hasCells()) return false;
    if (!(x >= xMin && x <= xMax && y >= yMin && y <= yMax)) return false;
    const size_t e = size_t(cellCoord(y - yMin, yScale, rows)) * size_t(columns) + size_t(cellCoord(x - xMin, xScale, columns));
    for (uint32_t k = cellStart[e], end = cellStart[e + 1]; k < end; ++k) {
        const SurfaceTriangle& t = triangles[cellFaces[k]];
        if (!containsXY(t, x, y)) continue;
        const float h = (-t.normal.x * x - t.normal.y * y - t.d) / t.normal.z;
        // A face standing almost upright can put its plane out of range.
        if (!std::isfinite(h)) return false;
        z = h;
        normal = t.normal;
        return true;
    }
    return false;
}
