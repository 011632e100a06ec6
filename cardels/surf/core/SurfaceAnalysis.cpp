#include "SurfaceAnalysis.h"
#include "GridAxis.h"
#include "Prefetch.h"
#include "SurfaceCandidate.h"
#include "SurfaceHeightField.h"
#include "SurfaceProgress.h"
#include "WaitCursor.h"
#include "shared/host/Mesh.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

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

GridAxis xAxis(const SurfaceAnalysis& a) { return {a.xMin, a.xScale, a.columns}; }
GridAxis yAxis(const SurfaceAnalysis& a) { return {a.yMin, a.yScale, a.rows}; }

// The cells a listed face is listed in: a block of columns by rows.
struct CellRange {
    GridAxis::Span x, y;
    uint64_t count() const { return uint64_t(x.last - x.first + 1) * uint64_t(y.last - y.first + 1); }
    bool single() const { return x.first == x.last && y.first == y.last; }
};

CellRange cellsOf(const SurfaceAnalysis& a, const SurfaceTriangle& t) {
    return {xAxis(a).listed(std::min({t.p0.x, t.p1.x, t.p2.x}), std::max({t.p0.x, t.p1.x, t.p2.x})),
            yAxis(a).listed(std::min({t.p0.y, t.p1.y, t.p2.y}), std::max({t.p0.y, t.p1.y, t.p2.y}))};
}

// Head blocks longer than this would make every lookup walk long blocks of
// faces that cover only part of a cell.
constexpr uint64_t kMaxHeadSize = 8;

// Lists hold copies of the candidates while that costs at most half again
// the memory of one candidate per listed face.
constexpr double kMaxCopiesPerFace = 1.5;

const SurfaceCandidate* firstHolding(const SurfaceCandidate* k, const SurfaceCandidate* end, float x, float y) {
    for (; k != end; ++k)
        if (holds(k->edges, x, y)) return k;
    return nullptr;
}

const SurfaceCandidate* firstHolding(const SurfaceCandidate* candidates, const uint32_t* k, const uint32_t* end,
                                     float x, float y) {
    for (; k != end; ++k)
        if (holds(candidates[*k].edges, x, y)) return &candidates[*k];
    return nullptr;
}

}  // namespace

namespace surface_build {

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
    WorldFaces(const Mesh& mesh, const Matrix3& tm, bool mirrored) : mesh_(mesh), mirrored_(mirrored) {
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

}  // namespace surface_build

using surface_build::PercentMeter;
using surface_build::WorldFaces;

SurfaceAnalysis::SurfaceAnalysis() = default;
SurfaceAnalysis::SurfaceAnalysis(SurfaceAnalysis&&) noexcept = default;
SurfaceAnalysis& SurfaceAnalysis::operator=(SurfaceAnalysis&&) noexcept = default;
SurfaceAnalysis::~SurfaceAnalysis() = default;

SurfaceAnalysis SurfaceAnalysis::build(const void* surface, const Mesh* mesh, const Matrix3& tm,
                                       const SurfaceBuildUi& ui, bool allowHeightField) {
    WaitCursorScope waitCursor(ui.cursor);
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

    // A mirroring transform turns the faces' winding; swapping the edges of
    // the cross product keeps the normals on the side they were made for.
    a.mirrored_ = tm.Determinant() < 0;
    const WorldFaces faces(*mesh, tm, a.mirrored_);
    PercentMeter meter(ui.progress, 2 * int64_t(faceCount));

    // First pass: how many faces each cell lists.
    std::vector<uint32_t> counts(cellCount, 0);
    uint64_t total = 0;
    uint32_t listedFaces = 0;
    for (int i = 0; i < faceCount; ++i) {
        meter.at(i);
        const SurfaceTriangle t = faces[i];
        if (!listed(t)) continue;
        ++listedFaces;
        const CellRange cr = cellsOf(a, t);
        total += cr.count();
        if (total > std::numeric_limits<uint32_t>::max())
            throw std::length_error("surface analysis: too many cell entries");
        for (int r = cr.y.first; r <= cr.y.last; ++r) {
            uint32_t* row = &counts[size_t(r) * size_t(a.columns)];
            for (int c = cr.x.first; c <= cr.x.last; ++c) ++row[c];
        }
    }

    // Second pass, the faces from the highest index down so that each list
    // runs from the highest: as a height field when every cell lists two
    // faces and they turn out to be one, else into the lists.
    if (allowHeightField && std::all_of(counts.begin(), counts.end(), [](uint32_t n) { return n == 2; }) &&
        a.buildHeightField(faces, faceCount, meter))
        return a;
    a.buildLists(faces, faceCount, counts, total, listedFaces, meter);
    return a;
}

bool SurfaceAnalysis::buildHeightField(const WorldFaces& faces, int faceCount, PercentMeter& meter) {
    auto field = std::make_unique<SurfaceHeightField>(columns, rows);
    for (int i = faceCount - 1; i >= 0; --i) {
        meter.at(2 * int64_t(faceCount) - 1 - i);
        const SurfaceTriangle t = faces[i];
        if (!listed(t)) continue;
        const CellRange cr = cellsOf(*this, t);
        if (!cr.single() || !field->add(uint32_t(i), cr.x.first, cr.y.first, t)) return false;
    }
    if (!field->complete()) return false;
    field_ = std::move(field);
    return true;
}

void SurfaceAnalysis::buildLists(const WorldFaces& faces, int faceCount, std::vector<uint32_t>& counts, uint64_t total,
                                 uint32_t listedFaces, PercentMeter& meter) {
    // Head blocks of the mean list length; what lists hold beyond goes to the tails.
    const size_t cellCount = counts.size();
    headSize_ = int(std::clamp<uint64_t>((total + cellCount - 1) / cellCount, 1, kMaxHeadSize));
    const uint32_t head = uint32_t(headSize_);
    tailStart_.resize(cellCount + 1);
    uint32_t tailTotal = 0;
    for (size_t e = 0; e < cellCount; ++e) {
        tailStart_[e] = tailTotal;
        tailTotal += counts[e] > head ? counts[e] - head : 0;
        counts[e] = 0;  // from here on: how many the list holds so far
    }
    tailStart_[cellCount] = tailTotal;
    const size_t places = tailBase() + tailTotal;
    copies_ = double(places) <= kMaxCopiesPerFace * listedFaces;
    if (copies_) {
        candidates_ = std::make_unique_for_overwrite<SurfaceCandidate[]>(places);
    } else {
        // One candidate per listed face, and the one that holds nothing last.
        candidates_ = std::make_unique_for_overwrite<SurfaceCandidate[]>(size_t(listedFaces) + 1);
        candidates_[listedFaces] = kNoCandidate;
        indices_ = std::make_unique_for_overwrite<uint32_t[]>(places);
    }

    uint32_t slot = listedFaces;
    for (int i = faceCount - 1; i >= 0; --i) {
        meter.at(2 * int64_t(faceCount) - 1 - i);
        const SurfaceTriangle t = faces[i];
        if (!listed(t)) continue;
        const SurfaceCandidate candidate = candidateOf(t, uint32_t(i));
        if (!copies_) candidates_[--slot] = candidate;
        const CellRange cr = cellsOf(*this, t);
        for (int r = cr.y.first; r <= cr.y.last; ++r)
            for (int c = cr.x.first; c <= cr.x.last; ++c) {
                const size_t e = size_t(r) * size_t(columns) + size_t(c);
                const size_t p = place(e, counts[e]++);
                if (copies_) candidates_[p] = candidate;
                else indices_[p] = slot;
            }
    }
    for (size_t e = 0; e < cellCount; ++e)
        for (uint32_t k = counts[e]; k < head; ++k) {
            if (copies_) candidates_[e * head + k] = kNoCandidate;
            else indices_[e * head + k] = listedFaces;
        }
}

size_t SurfaceAnalysis::place(size_t e, uint32_t k) const {
    const uint32_t head = uint32_t(headSize_);
    return k < head ? e * head + k : tailBase() + tailStart_[e] + (k - head);
}

const SurfaceCandidate& SurfaceAnalysis::at(size_t p) const {
    return copies_ ? candidates_[p] : candidates_[indices_[p]];
}

std::vector<uint32_t> SurfaceAnalysis::cellFaces(int c, int r) const {
    std::vector<uint32_t> list;
    if (!hasCells() || c < 0 || c >= columns || r < 0 || r >= rows) return list;
    if (field_) {
        const std::array<uint32_t, 2> two = field_->faces(c, r);
        return {two.begin(), two.end()};
    }
    const size_t e = size_t(r) * size_t(columns) + size_t(c);
    const uint32_t length = uint32_t(headSize_) + tailStart_[e + 1] - tailStart_[e];
    for (uint32_t k = 0; k < length; ++k)
        if (const SurfaceCandidate& candidate = at(place(e, k)); isCandidate(candidate))
            list.push_back(candidate.hit.face);
    return list;
}

size_t SurfaceAnalysis::tailCount() const { return hasCells() && !field_ ? tailStart_.back() : 0; }

size_t SurfaceAnalysis::listedCount() const {
    if (field_) return 2 * size_t(columns) * size_t(rows);
    size_t n = tailCount();
    for (size_t p = 0; hasCells() && p < tailBase(); ++p) n += isCandidate(at(p));
    return n;
}

// The head block alone answers most lookups; where its list goes on is read
// only when it does not.
bool SurfaceAnalysis::firstHoldingIn(int c, int r, float x, float y, FaceHit& hit) const {
    if (field_) return field_->firstHolding(c, r, x, y, mirrored_, hit);
    const size_t e = size_t(r) * size_t(columns) + size_t(c);
    const size_t head = e * size_t(headSize_);
    const SurfaceCandidate* found;
    if (copies_) {
        const SurfaceCandidate* block = candidates_.get() + head;
        const SurfaceCandidate* tails = candidates_.get() + tailBase();
        found = firstHolding(block, block + headSize_, x, y);
        if (!found) found = firstHolding(tails + tailStart_[e], tails + tailStart_[e + 1], x, y);
    } else {
        const uint32_t* block = indices_.get() + head;
        const uint32_t* tails = indices_.get() + tailBase();
        found = firstHolding(candidates_.get(), block, block + headSize_, x, y);
        if (!found) found = firstHolding(candidates_.get(), tails + tailStart_[e], tails + tailStart_[e + 1], x, y);
    }
    if (found) hit = found->hit;
    return found != nullptr;
}

bool SurfaceAnalysis::heightAt(float x, float y, float& z, Point3& normal) const {
    Height h;
    if (!hitAt(x, y, h)) return false;
    z = h.z;
    normal = h.normal;
    return true;
}

bool SurfaceAnalysis::hitAt(float x, float y, Height& h) const {
    h.found = false;
    if (!hasCells()) return false;
    if (!(x >= xMin && x <= xMax && y >= yMin && y <= yMax)) return false;
    const GridAxis::Span cs = xAxis(*this).searched(x), rs = yAxis(*this).searched(y);
    FaceHit best{}, first{};
    bool found = false;
    for (int r = rs.first; r <= rs.last; ++r)
        for (int c = cs.first; c <= cs.last; ++c)
            // Each list runs from its highest face; across cells the highest wins too.
            if (firstHoldingIn(c, r, x, y, first) && (!found || first.face > best.face)) {
                best = first;
                found = true;
            }
    if (!found) return false;
    const float z = (-best.nx * x - best.ny * y - best.d) / best.nz;
    // A face standing almost upright can put its plane out of range.
    if (!std::isfinite(z)) return false;
    h = {true, z, {best.nx, best.ny, best.nz}, best.face};
    return true;
}

void SurfaceAnalysis::prefetchCell(float x, float y) const {
    if (!hasCells() || !(x >= xMin && x <= xMax && y >= yMin && y <= yMax)) return;
    const int c = xAxis(*this).searched(x).last, r = yAxis(*this).searched(y).last;
    if (field_) return field_->prefetch(c, r);
    const size_t head = (size_t(r) * size_t(columns) + size_t(c)) * size_t(headSize_);
    if (copies_) prefetchRange(candidates_.get() + head, size_t(headSize_) * sizeof(SurfaceCandidate));
    else prefetchRange(indices_.get() + head, size_t(headSize_) * sizeof(uint32_t));
}

void SurfaceAnalysis::prefetchCandidates(float x, float y) const {
    if (field_ || copies_ || !hasCells() || !(x >= xMin && x <= xMax && y >= yMin && y <= yMax)) return;
    const int c = xAxis(*this).searched(x).last, r = yAxis(*this).searched(y).last;
    const uint32_t* block = indices_.get() + (size_t(r) * size_t(columns) + size_t(c)) * size_t(headSize_);
    for (int k = 0; k < headSize_; ++k) prefetchLine(&candidates_[block[k]]);
}

void SurfaceAnalysis::heightsAt(const Point2* points, size_t count, Height* heights) const {
    // A point's cell is asked for 2 * kAhead points before it is tested;
    // where lists hold indices, the candidates they name kAhead points before.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < count + 2 * kAhead; ++i) {
        if (i < count) prefetchCell(points[i].x, points[i].y);
        if (i >= kAhead && i - kAhead < count) prefetchCandidates(points[i - kAhead].x, points[i - kAhead].y);
        if (i >= 2 * kAhead) {
            const Point2& p = points[i - 2 * kAhead];
            Height& h = heights[i - 2 * kAhead];
            hitAt(p.x, p.y, h);
        }
    }
}
