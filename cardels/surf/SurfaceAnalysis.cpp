#include "surf/SurfaceAnalysis.h"
#include "shared/host/Mesh.h"
#include "surf/GridAxis.h"
#include "surf/SurfaceProgress.h"
#include "surf/WaitCursor.h"
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>
#include <stdexcept>
#if !defined(__GNUC__) && (defined(_M_X64) || defined(_M_IX86))
#include <xmmintrin.h>
#endif

// A listed face as a lookup reads it: its xy corners ordered by rising y,
// the slopes dx/dy of its edges and its plane, so that a lookup divides
// nothing until it has found its face.
struct SurfaceCandidate {
    float loY, midY, hiY;
    float loX, midX, hiX;
    float longSlope, lowSlope, highSlope;  // edges lo-hi, lo-mid, mid-hi; 0 when level
    float nx, ny, nz, d;                   // the face's SurfaceTriangle plane
    uint32_t face;                         // its index in the mesh
};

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
};

CellRange cellsOf(const SurfaceAnalysis& a, const SurfaceTriangle& t) {
    return {xAxis(a).listed(std::min({t.p0.x, t.p1.x, t.p2.x}), std::max({t.p0.x, t.p1.x, t.p2.x})),
            yAxis(a).listed(std::min({t.p0.y, t.p1.y, t.p2.y}), std::max({t.p0.y, t.p1.y, t.p2.y}))};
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

// A candidate that holds no point: it stands in the places of a head block
// that its cell's list leaves over.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr SurfaceCandidate kNoCandidate{kInf, kInf, -kInf, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};

// Head blocks longer than this would make every lookup walk long blocks of
// faces that cover only part of a cell.
constexpr uint64_t kMaxHeadSize = 8;

// Lists hold copies of the candidates while that costs at most half again
// the memory of one candidate per listed face.
constexpr double kMaxCopiesPerFace = 1.5;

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

SurfaceAnalysis::SurfaceAnalysis() = default;
SurfaceAnalysis::SurfaceAnalysis(SurfaceAnalysis&&) noexcept = default;
SurfaceAnalysis& SurfaceAnalysis::operator=(SurfaceAnalysis&&) noexcept = default;
SurfaceAnalysis::~SurfaceAnalysis() = default;

size_t SurfaceAnalysis::place(size_t e, uint32_t k) const {
    const uint32_t head = uint32_t(headSize_);
    return k < head ? e * head + k : tailBase() + tailStart_[e] + (k - head);
}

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

    // Head blocks of the mean list length; what lists hold beyond goes to the tails.
    a.headSize_ = int(std::clamp<uint64_t>((total + cellCount - 1) / cellCount, 1, kMaxHeadSize));
    const uint32_t head = uint32_t(a.headSize_);
    a.tailStart_.resize(cellCount + 1);
    uint32_t tailTotal = 0;
    for (size_t e = 0; e < cellCount; ++e) {
        a.tailStart_[e] = tailTotal;
        tailTotal += counts[e] > head ? counts[e] - head : 0;
        counts[e] = 0;  // from here on: how many the list holds so far
    }
    a.tailStart_[cellCount] = tailTotal;
    const size_t places = a.tailBase() + tailTotal;
    a.copies_ = double(places) <= kMaxCopiesPerFace * listedFaces;
    if (a.copies_) {
        a.candidates_ = std::make_unique_for_overwrite<SurfaceCandidate[]>(places);
    } else {
        // One candidate per listed face, and the one that holds nothing last.
        a.candidates_ = std::make_unique_for_overwrite<SurfaceCandidate[]>(size_t(listedFaces) + 1);
        a.candidates_[listedFaces] = kNoCandidate;
        a.indices_ = std::make_unique_for_overwrite<uint32_t[]>(places);
    }

    // Second pass: the faces from the highest index down, so that each list
    // runs from the highest.
    uint32_t slot = listedFaces;
    for (int i = faceCount - 1; i >= 0; --i) {
        meter.at(2 * int64_t(faceCount) - 1 - i);
        const SurfaceTriangle t = faces[i];
        if (!listed(t)) continue;
        const SurfaceCandidate candidate = candidateOf(t, uint32_t(i));
        if (!a.copies_) a.candidates_[--slot] = candidate;
        const CellRange cr = cellsOf(a, t);
        for (int r = cr.y.first; r <= cr.y.last; ++r)
            for (int c = cr.x.first; c <= cr.x.last; ++c) {
                const size_t e = size_t(r) * size_t(a.columns) + size_t(c);
                const size_t p = a.place(e, counts[e]++);
                if (a.copies_)
                    a.candidates_[p] = candidate;
                else
                    a.indices_[p] = slot;
            }
    }
    for (size_t e = 0; e < cellCount; ++e)
        for (uint32_t k = counts[e]; k < head; ++k) {
            if (a.copies_)
                a.candidates_[e * head + k] = kNoCandidate;
            else
                a.indices_[e * head + k] = listedFaces;
        }
    return a;
}

const SurfaceCandidate& SurfaceAnalysis::at(size_t p) const {
    return copies_ ? candidates_[p] : candidates_[indices_[p]];
}

std::vector<uint32_t> SurfaceAnalysis::cellFaces(int c, int r) const {
    std::vector<uint32_t> faces;
    if (!hasCells() || c < 0 || c >= columns || r < 0 || r >= rows) return faces;
    const size_t e = size_t(r) * size_t(columns) + size_t(c);
    const uint32_t length = uint32_t(headSize_) + tailStart_[e + 1] - tailStart_[e];
    for (uint32_t k = 0; k < length; ++k)
        if (const SurfaceCandidate& candidate = at(place(e, k)); candidate.loY <= candidate.hiY)
            faces.push_back(candidate.face);
    return faces;
}

size_t SurfaceAnalysis::tailCount() const { return hasCells() ? tailStart_.back() : 0; }

size_t SurfaceAnalysis::listedCount() const {
    size_t n = tailCount();
    for (size_t p = 0; p < tailBase(); ++p) n += at(p).loY <= at(p).hiY;
    return n;
}

namespace {

// Where an edge from its lower end (ax, ay) crosses the line through y
// (ay <= y < the upper end's y); never beyond the edge's ends in x, even
// when rounded, so that a face holds no point outside its xy rectangle.
inline float crossing(float ax, float ay, float slope, float bx, float y) {
    return std::clamp(ax + slope * (y - ay), std::min(ax, bx), std::max(ax, bx));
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

const SurfaceCandidate* firstHolding(const SurfaceCandidate* candidates, const uint32_t* k, const uint32_t* end,
                                     float x, float y) {
    for (; k != end; ++k)
        if (holds(candidates[*k], x, y)) return &candidates[*k];
    return nullptr;
}

}  // namespace

// The head block alone answers most lookups; where its list goes on is read
// only when it does not.
const SurfaceCandidate* SurfaceAnalysis::firstHoldingIn(size_t e, float x, float y) const {
    const size_t head = e * size_t(headSize_);
    if (copies_) {
        const SurfaceCandidate* k = candidates_.get() + tailBase();
        const SurfaceCandidate* hit = firstHolding(candidates_.get() + head, candidates_.get() + head + headSize_, x, y);
        return hit ? hit : firstHolding(k + tailStart_[e], k + tailStart_[e + 1], x, y);
    }
    const uint32_t* k = indices_.get() + tailBase();
    const SurfaceCandidate* hit =
        firstHolding(candidates_.get(), indices_.get() + head, indices_.get() + head + headSize_, x, y);
    return hit ? hit : firstHolding(candidates_.get(), k + tailStart_[e], k + tailStart_[e + 1], x, y);
}

bool SurfaceAnalysis::heightAt(float x, float y, float& z, Point3& normal) const {
    if (!hasCells()) return false;
    if (!(x >= xMin && x <= xMax && y >= yMin && y <= yMax)) return false;
    const GridAxis::Span cs = xAxis(*this).searched(x), rs = yAxis(*this).searched(y);
    const SurfaceCandidate* hit = nullptr;
    for (int r = rs.first; r <= rs.last; ++r)
        for (int c = cs.first; c <= cs.last; ++c) {
            // Each list runs from its highest face; across cells the highest wins too.
            const SurfaceCandidate* first = firstHoldingIn(size_t(r) * size_t(columns) + size_t(c), x, y);
            if (first && (!hit || first->face > hit->face)) hit = first;
        }
    if (!hit) return false;
    const float h = (-hit->nx * x - hit->ny * y - hit->d) / hit->nz;
    // A face standing almost upright can put its plane out of range.
    if (!std::isfinite(h)) return false;
    z = h;
    normal = {hit->nx, hit->ny, hit->nz};
    return true;
}

size_t SurfaceAnalysis::cellAt(float x, float y) const {
    if (!hasCells() || !(x >= xMin && x <= xMax && y >= yMin && y <= yMax)) return SIZE_MAX;
    return size_t(yAxis(*this).searched(y).last) * size_t(columns) + size_t(xAxis(*this).searched(x).last);
}

namespace {

inline void prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#elif defined(_M_X64) || defined(_M_IX86)
    _mm_prefetch(static_cast<const char*>(p), _MM_HINT_T0);
#else
    (void)p;
#endif
}

// Every cache line of [p, p + bytes).
inline void prefetchRange(const void* p, size_t bytes) {
    const char* c = static_cast<const char*>(p);
    const char* const end = c + bytes;
    for (c = reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(c) & ~uintptr_t(63)); c < end; c += 64)
        prefetch(c);
}

}  // namespace

void SurfaceAnalysis::heightsAt(const Point2* points, size_t count, Height* heights) const {
    // A point's head block is asked for 2 * kAhead points before it is
    // tested; where lists hold indices, the candidates they name kAhead
    // points before.
    constexpr size_t kAhead = 8;
    const size_t head = size_t(headSize_);
    for (size_t i = 0; i < count + 2 * kAhead; ++i) {
        if (i < count) {
            if (const size_t e = cellAt(points[i].x, points[i].y); e != SIZE_MAX) {
                if (copies_)
                    prefetchRange(candidates_.get() + e * head, head * sizeof(SurfaceCandidate));
                else
                    prefetchRange(indices_.get() + e * head, head * sizeof(uint32_t));
            }
        }
        if (!copies_ && i >= kAhead && i - kAhead < count) {
            const Point2& p = points[i - kAhead];
            if (const size_t e = cellAt(p.x, p.y); e != SIZE_MAX)
                for (size_t k = 0; k < head; ++k) prefetch(&candidates_[indices_[e * head + k]]);
        }
        if (i >= 2 * kAhead) {
            const size_t j = i - 2 * kAhead;
            Height& h = heights[j];
            h.found = heightAt(points[j].x, points[j].y, h.z, h.normal);
        }
    }
}
