#include "surf/SurfaceAnalysis.h"
#include "shared/host/Mesh.h"
#include "surf/SurfaceProgress.h"
#include "surf/WaitCursor.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// The grid coordinate of an offset from the rectangle's lower bound, held to
// the grid: a point on xMax (yMax) falls in the last column (row), and so
// does anything beyond, including values that are not numbers. Lookups and
// insertion share it, and since it rises with the offset, a face listed from
// the cell of its lowest to the cell of its highest coordinate is listed in
// the cell of every point it covers.
inline int cellCoord(float offset, float scale, int count) {
    const float v = offset * scale;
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

// Only faces that look up can be hit. Exactly vertical faces (normal.z = 0)
// have no height to give, and faces without area or with coordinates that
// are not numbers have a zero or non-number normal; none of them is listed.
inline bool listed(const SurfaceTriangle& t) { return t.normal.z > 0; }

// Head blocks longer than this would make every lookup walk long blocks of
// faces that cover only part of a cell.
constexpr uint64_t kMaxHeadSize = 8;

// The cells a listed face covers. A point inside a face lies strictly below
// its highest y and strictly left of its highest x (the crossing test below
// makes sure of both), so the cells end at the cell of the coordinates just
// below those: a face whose corner sits on a cell boundary is not listed in
// the cells beyond it.
struct CellRange {
    int c0, r0, c1, r1;
};

CellRange cellsOf(const SurfaceAnalysis& a, const SurfaceTriangle& t) {
    const float below = -std::numeric_limits<float>::infinity();
    const float minX = std::min({t.p0.x, t.p1.x, t.p2.x}), maxX = std::max({t.p0.x, t.p1.x, t.p2.x});
    const float minY = std::min({t.p0.y, t.p1.y, t.p2.y}), maxY = std::max({t.p0.y, t.p1.y, t.p2.y});
    return {cellCoord(minX - a.xMin, a.xScale, a.columns), cellCoord(minY - a.yMin, a.yScale, a.rows),
            cellCoord(std::nextafter(maxX, below) - a.xMin, a.xScale, a.columns),
            cellCoord(std::nextafter(maxY, below) - a.yMin, a.yScale, a.rows)};
}

SurfaceCandidate candidateOf(const SurfaceTriangle& t, uint32_t face) {
    const Point3* v[3] = {&t.p0, &t.p1, &t.p2};
    std::sort(v, v + 3, [](const Point3* a, const Point3* b) { return a->y < b->y; });
    return {v[0]->x, v[0]->y, v[1]->x, v[1]->y, v[2]->x, v[2]->y, t.normal, t.d, face};
}

// A candidate that holds no point: it fills the places of a head block that
// its cell's list leaves over.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr SurfaceCandidate kNoCandidate{0, kInf, 0, kInf, 0, -kInf, {0, 0, 1}, 0, 0};

// Lays out the cell lists from the number of faces each cell lists: head
// blocks of the mean list length, the rest packed into the tails; then the
// faces are filled in from the highest index down so that each list runs
// from the highest.
void fillCells(SurfaceAnalysis& a, std::vector<uint32_t>& counts) {
    const size_t cellCount = counts.size();
    uint64_t total = 0;
    for (uint32_t n : counts) total += n;
    a.headSize = int(std::clamp<uint64_t>((total + cellCount - 1) / cellCount, 1, kMaxHeadSize));
    const uint32_t head = uint32_t(a.headSize);
    a.heads.assign(cellCount * head, kNoCandidate);
    a.tailStart.resize(cellCount + 1);
    uint32_t tailTotal = 0;
    for (size_t e = 0; e < cellCount; ++e) {
        a.tailStart[e] = tailTotal;
        tailTotal += counts[e] > head ? counts[e] - head : 0;
        counts[e] = 0;  // from here on: how many are filled in
    }
    a.tailStart[cellCount] = tailTotal;
    a.tails.resize(tailTotal);
    for (int i = int(a.triangles.size()) - 1; i >= 0; --i) {
        const SurfaceTriangle& t = a.triangles[size_t(i)];
        if (!listed(t)) continue;
        const SurfaceCandidate candidate = candidateOf(t, uint32_t(i));
        const CellRange cr = cellsOf(a, t);
        for (int r = cr.r0; r <= cr.r1; ++r)
            for (int c = cr.c0; c <= cr.c1; ++c) {
                const size_t e = size_t(r) * size_t(a.columns) + size_t(c);
                const uint32_t k = counts[e]++;
                if (k < head)
                    a.heads[e * head + k] = candidate;
                else
                    a.tails[a.tailStart[e] + k - head] = candidate;
            }
    }
}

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
        const int percent = int(int64_t(face) * 100 / total_);
        progress_->update(percent);
        next_ = firstFaceOf(percent + 1);
    }

private:
    // The first face i with i * 100 div total >= p.
    int64_t firstFaceOf(int p) const { return (int64_t(p) * total_ + 99) / 100; }

    SurfaceProgress* progress_;
    int64_t total_;
    int64_t next_;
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
    std::vector<uint32_t> counts(grid ? cellCount : 0, 0);
    uint64_t total = 0;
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
                uint32_t* row = &counts[size_t(r) * size_t(a.columns)];
                for (int c = cr.c0; c <= cr.c1; ++c) ++row[c];
            }
            total += uint64_t(cr.c1 - cr.c0 + 1) * uint64_t(cr.r1 - cr.r0 + 1);
            if (total > std::numeric_limits<uint32_t>::max())
                throw std::length_error("surface analysis: too many cell entries");
        }
    }
    if (!grid) return a;
    fillCells(a, counts);
    return a;
}

std::vector<uint32_t> SurfaceAnalysis::cellFaces(int c, int r) const {
    std::vector<uint32_t> faces;
    if (!hasCells() || c < 0 || c >= columns || r < 0 || r >= rows) return faces;
    const size_t e = size_t(r) * size_t(columns) + size_t(c);
    for (int i = 0; i < headSize; ++i)
        if (const SurfaceCandidate& k = heads[e * size_t(headSize) + size_t(i)]; k.loY <= k.hiY) faces.push_back(k.face);
    for (uint32_t t = tailStart[e]; t < tailStart[e + 1]; ++t) faces.push_back(tails[t].face);
    return faces;
}

size_t SurfaceAnalysis::listedCount() const {
    size_t n = tails.size();
    for (const SurfaceCandidate& k : heads) n += k.loY <= k.hiY;
    return n;
}

namespace {

// Where the edge from (ax, ay) up to (bx, by), ay <= y < by, crosses the
// line through y; never beyond the edge's right end, even when rounded.
inline float crossing(float ax, float ay, float bx, float by, float y) {
    return std::min((bx - ax) * (y - ay) / (by - ay) + ax, std::max(ax, bx));
}

// Even-odd crossing test in the xy plane: a face holds the point when an odd
// number of its edges cross the line through y strictly right of x, an edge
// counting when y >= its lower end and y < its upper end. Every edge is
// computed from its lower end, so the two faces that share an edge compute
// the very same crossing: a point on the edge belongs to exactly one of
// them, the one on its +x side. Between its lowest and highest corner the
// line crosses the long edge and one of the two short ones.
inline bool holds(const SurfaceCandidate& k, float x, float y) {
    if (!(k.loY <= y && y < k.hiY)) return false;
    const bool lower = y < k.midY;
    const float ax = lower ? k.loX : k.midX, ay = lower ? k.loY : k.midY;
    const float bx = lower ? k.midX : k.hiX, by = lower ? k.midY : k.hiY;
    return (crossing(k.loX, k.loY, k.hiX, k.hiY, y) > x) != (crossing(ax, ay, bx, by, y) > x);
}

}  // namespace

bool SurfaceAnalysis::heightAt(float x, float y, float& z, Point3& normal) const {
    if (!hasCells()) return false;
    if (!(x >= xMin && x <= xMax && y >= yMin && y <= yMax)) return false;
    const size_t e =
        size_t(cellCoord(y - yMin, yScale, rows)) * size_t(columns) + size_t(cellCoord(x - xMin, xScale, columns));
    const SurfaceCandidate* hit = nullptr;
    const SurfaceCandidate* k = heads.data() + e * size_t(headSize);
    for (const SurfaceCandidate* end = k + headSize; k != end && !hit; ++k)
        if (holds(*k, x, y)) hit = k;
    if (!hit) {
        k = tails.data() + tailStart[e];
        for (const SurfaceCandidate* end = tails.data() + tailStart[e + 1]; k != end && !hit; ++k)
            if (holds(*k, x, y)) hit = k;
        if (!hit) return false;
    }
    const float h = (-hit->normal.x * x - hit->normal.y * y - hit->d) / hit->normal.z;
    // A face standing almost upright can put its plane out of range.
    if (!std::isfinite(h)) return false;
    z = h;
    normal = hit->normal;
    return true;
}
