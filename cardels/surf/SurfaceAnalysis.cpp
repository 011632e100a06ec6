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
// listing share it, and since it rises with the offset, a face listed from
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

// The cells a listed face covers. A point inside a face lies strictly below
// its highest y and strictly left of its highest x (the crossing test below
// makes sure of both), so the cells end at the cell of the coordinates just
// below those: a face whose corner sits on a cell boundary is not listed in
// the cells beyond it.
struct CellRange {
    int c0, r0, c1, r1;
    uint64_t count() const { return uint64_t(c1 - c0 + 1) * uint64_t(r1 - r0 + 1); }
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
    const Point3 &lo = *v[0], &mid = *v[1], &hi = *v[2];
    // Each edge is taken from its lower end, whichever face it belongs to, so
    // that faces sharing an edge compute the very same crossings.
    auto slope = [](const Point3& a, const Point3& b) { return b.y > a.y ? (b.x - a.x) / (b.y - a.y) : 0.0f; };
    return {lo.y,          mid.y,         hi.y,          lo.x,          mid.x, hi.x, slope(lo, hi), slope(lo, mid),
            slope(mid, hi), t.normal.x,   t.normal.y,    t.normal.z,    t.d,   face};
}

// A candidate that holds no point: it fills the places of a head block that
// its cell's list leaves over.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr SurfaceCandidate kNoCandidate{kInf, kInf, -kInf, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};

// Head blocks longer than this would make every lookup walk long blocks of
// faces that cover only part of a cell.
constexpr uint64_t kMaxHeadSize = 8;

// Progress in whole percent of the steps done, reported only when it changes.
class PercentMeter {
public:
    PercentMeter(SurfaceProgress* progress, int64_t total) : progress_(progress), total_(total) {
        if (progress_) progress_->start(SurfaceAnalysis::kProgressTitle);
        next_ = progress_ ? firstStepOf(1) : std::numeric_limits<int64_t>::max();
    }
    ~PercentMeter() {
        if (progress_) progress_->end();
    }
    PercentMeter(const PercentMeter&) = delete;
    PercentMeter& operator=(const PercentMeter&) = delete;

    void at(int64_t step) {
        if (step < next_) return;
        const int percent = int(step * 100 / total_);
        progress_->update(percent);
        next_ = firstStepOf(percent + 1);
    }

private:
    // The first step i with i * 100 div total >= p.
    int64_t firstStepOf(int p) const { return (int64_t(p) * total_ + 99) / 100; }

    SurfaceProgress* progress_;
    int64_t total_;
    int64_t next_;
};

// The mesh's faces in the world. A face naming a vertex that the mesh does
// not have is a zero triangle, never listed.
class WorldFaces {
public:
    WorldFaces(const Mesh& mesh, const Matrix3& tm) : mesh_(mesh), mirrored_(tm.Determinant() < 0) {
        // Faces share vertices, so each vertex is transformed once.
        verts_.reserve(mesh.verts.size());
        for (const Point3& p : mesh.verts) verts_.push_back(p * tm);
    }
    SurfaceTriangle operator[](int i) const {
        const DWORD* v = mesh_.faces[size_t(i)].v;
        const size_t n = verts_.size();
        if (v[0] >= n || v[1] >= n || v[2] >= n) return {};
        return surfaceTriangle(verts_[v[0]], verts_[v[1]], verts_[v[2]], mirrored_);
    }

private:
    const Mesh& mesh_;
    const bool mirrored_;
    std::vector<Point3> verts_;
};

}  // namespace

SurfaceAnalysis SurfaceAnalysis::build(const void* surface, const Mesh* mesh, const Matrix3& tm,
                                       SurfaceProgress* progress) {
    WaitCursorScope waitCursor;
    SurfaceAnalysis a;
    a.surface = surface;
    if (!mesh || mesh->getNumFaces() == 0) return a;
    const int faceCount = mesh->getNumFaces();

    const Box3 world = mesh->getBoundingBox() * tm;
    a.xMin = world.pmin.x;
    a.yMin = world.pmin.y;
    a.xMax = world.pmax.x;
    a.yMax = world.pmax.y;
    chooseGridSize(a, faceCount);
    if (!a.hasCells()) return a;
    const size_t cellCount = size_t(a.columns) * size_t(a.rows);

    const WorldFaces faces(*mesh, tm);
    PercentMeter meter(progress, 2 * int64_t(faceCount));

    // First pass: how many faces each cell lists.
    std::vector<uint32_t> counts(cellCount, 0);
    uint64_t total = 0;
    for (int i = 0; i < faceCount; ++i) {
        meter.at(i);
        const SurfaceTriangle t = faces[i];
        if (!listed(t)) continue;
        const CellRange cr = cellsOf(a, t);
        total += cr.count();
        if (total > std::numeric_limits<uint32_t>::max())
            throw std::length_error("surface analysis: too many cell entries");
        for (int r = cr.r0; r <= cr.r1; ++r) {
            uint32_t* row = &counts[size_t(r) * size_t(a.columns)];
            for (int c = cr.c0; c <= cr.c1; ++c) ++row[c];
        }
    }

    // Head blocks of the mean list length; what lists hold beyond goes to the tails.
    a.headSize = int(std::clamp<uint64_t>((total + cellCount - 1) / cellCount, 1, kMaxHeadSize));
    const uint32_t head = uint32_t(a.headSize);
    a.tailStart.resize(cellCount + 1);
    uint32_t tailTotal = 0;
    for (size_t e = 0; e < cellCount; ++e) {
        a.tailStart[e] = tailTotal;
        tailTotal += counts[e] > head ? counts[e] - head : 0;
        counts[e] = 0;  // from here on: how many the list holds so far
    }
    a.tailStart[cellCount] = tailTotal;
    a.heads = std::make_unique_for_overwrite<SurfaceCandidate[]>(cellCount * head);
    a.tails = std::make_unique_for_overwrite<SurfaceCandidate[]>(tailTotal);

    // Second pass: the faces from the highest index down, so that each list
    // runs from the highest.
    for (int i = faceCount - 1; i >= 0; --i) {
        meter.at(2 * int64_t(faceCount) - 1 - i);
        const SurfaceTriangle t = faces[i];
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
    for (size_t e = 0; e < cellCount; ++e)
        for (uint32_t k = counts[e]; k < head; ++k)
            a.heads[e * head + k] = kNoCandidate;
    return a;
}

std::vector<uint32_t> SurfaceAnalysis::cellFaces(int c, int r) const {
    std::vector<uint32_t> faces;
    if (!hasCells() || c < 0 || c >= columns || r < 0 || r >= rows) return faces;
    const size_t e = size_t(r) * size_t(columns) + size_t(c);
    for (size_t i = 0; i < size_t(headSize); ++i)
        if (const SurfaceCandidate& k = heads[e * size_t(headSize) + i]; k.loY <= k.hiY) faces.push_back(k.face);
    for (uint32_t t = tailStart[e]; t < tailStart[e + 1]; ++t) faces.push_back(tails[t].face);
    return faces;
}

size_t SurfaceAnalysis::listedCount() const {
    if (!hasCells()) return 0;
    size_t n = tailStart.back();
    for (size_t i = 0, end = size_t(columns) * size_t(rows) * size_t(headSize); i < end; ++i)
        n += heads[i].loY <= heads[i].hiY;
    return n;
}

namespace {

// Where an edge from its lower end (ax, ay) crosses the line through y
// (ay <= y < the upper end's y); never beyond the edge's right end, even
// when rounded.
inline float crossing(float ax, float ay, float slope, float bx, float y) {
    return std::min(ax + slope * (y - ay), std::max(ax, bx));
}

// Even-odd crossing test in the xy plane: a face holds the point when an odd
// number of its edges cross the line through y strictly right of x, an edge
// counting when y >= its lower end and y < its upper end. Faces that share
// an edge compute the very same crossing, so a point on the edge belongs to
// exactly one of them, the one on its +x side. Between its lowest and
// highest corner the line crosses the long edge and one of the short ones.
inline bool holds(const SurfaceCandidate& k, float x, float y) {
    if (!(k.loY <= y && y < k.hiY)) return false;
    const bool lower = y < k.midY;
    const float ax = lower ? k.loX : k.midX, ay = lower ? k.loY : k.midY;
    const float bx = lower ? k.midX : k.hiX, slope = lower ? k.lowSlope : k.highSlope;
    return (crossing(k.loX, k.loY, k.longSlope, k.hiX, y) > x) != (crossing(ax, ay, slope, bx, y) > x);
}

const SurfaceCandidate* firstHolding(const SurfaceCandidate* k, const SurfaceCandidate* end, float x, float y) {
    for (; k != end; ++k)
        if (holds(*k, x, y)) return k;
    return nullptr;
}

}  // namespace

bool SurfaceAnalysis::heightAt(float x, float y, float& z, Point3& normal) const {
    if (!hasCells()) return false;
    if (!(x >= xMin && x <= xMax && y >= yMin && y <= yMax)) return false;
    const size_t e =
        size_t(cellCoord(y - yMin, yScale, rows)) * size_t(columns) + size_t(cellCoord(x - xMin, xScale, columns));
    const SurfaceCandidate* head = heads.get() + e * size_t(headSize);
    const SurfaceCandidate* hit = firstHolding(head, head + headSize, x, y);
    if (!hit) hit = firstHolding(tails.get() + tailStart[e], tails.get() + tailStart[e + 1], x, y);
    if (!hit) return false;
    const float h = (-hit->nx * x - hit->ny * y - hit->d) / hit->nz;
    // A face standing almost upright can put its plane out of range.
    if (!std::isfinite(h)) return false;
    z = h;
    normal = {hit->nx, hit->ny, hit->nz};
    return true;
}
