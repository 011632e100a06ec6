#include "PoissonDiskLayer.h"
#include "ExclusionZones.h"
#include "ScatterHash.h"
#include "ScatterThreads.h"
#include "WorldSurface.h"
#include "shared/CardelRandom.h"
#include "cardels/surf/core/SurfaceAnalysis.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr float kNoFoot = std::numeric_limits<float>::infinity();
constexpr size_t kFacesPerTask = 1 << 15;
constexpr size_t kSlotsPerTask = 1 << 18;
constexpr size_t kFeetPerTask = 1 << 14;
// Candidates go to the surface analysis this many at a time, so that its
// lookups overlap their reads of memory.
constexpr size_t kBatch = 64;
// Draw numbers past the candidates': the thinning and the attributes.
constexpr uint32_t kThinDraw = 1000;
constexpr uint32_t kAttributeDraw = 2000;
static_assert(PoissonDiskLayer::kDraws * PoissonDiskLayer::kTries <= int(kThinDraw));
// Faces are opened with a little room on the slope and altitude, and on
// their extent, so that rounding never closes a cell a foot could stand in.
constexpr float kSlopeRoom = 1e-4f;
constexpr double kCellRoom = 1e-3;

// A value of the range, evenly over the generator's values.
float evenIn(const ScatterRange& r, int value) {
    return r.lo + (r.hi - r.lo) * float(value) / float(CardelRandom::kMax);
}

}  // namespace

PoissonDiskLayer::PoissonDiskLayer(const LayerInputs& in, const ScatterLayer& rules, int index, const LayerCells& cells,
                                   std::vector<FootBuckets> earlier, std::vector<ScatteredCardel>& out)
    : in_(in),
      rules_(rules),
      index_(index),
      layerKey_(scatterLayerKey(in.seed, index)),
      cells_(cells),
      earlier_(std::move(earlier)),
      spacingSquared_(rules.spacing * rules.spacing),
      keepFaces_(rules.density.map || rules.density.gridReadsUvw()),
      stride_(size_t(cells.columns) + 2 * kMargin),
      out_(out) {
    // Slope s from horizontal is a normal whose z is cos s.
    const double toRadians = std::numbers::pi / 180.0;
    nzMax_ = rules.slope.lo > 0 ? float(std::cos(double(rules.slope.lo) * toRadians)) : kNoFoot;
    nzMin_ = rules.slope.hi < 90 ? float(std::cos(double(rules.slope.hi) * toRadians)) : -kNoFoot;
    const size_t slots = stride_ * (size_t(cells.rows) + 2 * kMargin);
    // Heights and faces are read only where a foot is.
    feet_ = std::make_unique_for_overwrite<Point2[]>(slots);
    state_ = std::make_unique_for_overwrite<uint8_t[]>(slots);
    z_ = std::make_unique_for_overwrite<float[]>(slots);
    if (keepFaces_) faces_ = std::make_unique_for_overwrite<uint32_t[]>(slots);
    forEachSpread(in.threads, (slots + kSlotsPerTask - 1) / kSlotsPerTask, [&](size_t task) {
        const size_t first = task * kSlotsPerTask, end = std::min(slots, first + kSlotsPerTask);
        std::fill(feet_.get() + first, feet_.get() + end, Point2(kNoFoot, kNoFoot));
        std::fill(state_.get() + first, state_.get() + end, kClosed);
    });
}

void PoissonDiskLayer::runStep(int s) {
    if (s == 0) openCells();
    else if (s <= kDraws * kRowPhases) tryRows((s - 1) / kRowPhases, (s - 1) % kRowPhases);
    else keepFeet();
}

void PoissonDiskLayer::openCells() {
    const WorldSurface& world = in_.world;
    const size_t faces = world.faceCount();
    const float nzLo = nzMin_ - kSlopeRoom, nzHi = nzMax_ + kSlopeRoom;
    const float altLo = rules_.altitude.lo, altHi = rules_.altitude.hi;
    const int64_t iLast = cells_.i0 + cells_.columns - 1, jLast = cells_.j0 + cells_.rows - 1;
    // Where along an axis a face's extent [lo, hi] reaches, in cells, with room for rounding.
    auto span = [&](float lo, float hi, int64_t first, int64_t last, int64_t& a, int64_t& b) {
        const double glo = double(lo) / cells_.size, ghi = double(hi) / cells_.size;
        a = std::max(first, int64_t(std::floor(glo - kCellRoom - std::fabs(glo) * 1e-6)));
        b = std::min(last, int64_t(std::floor(ghi + kCellRoom + std::fabs(ghi) * 1e-6)));
    };
    forEachSpread(in_.threads, (faces + kFacesPerTask - 1) / kFacesPerTask, [&](size_t task) {
        const size_t end = std::min(faces, (task + 1) * kFacesPerTask);
        for (size_t f = task * kFacesPerTask; f < end; ++f) {
            const SurfaceTriangle t = world.face(f);
            // Only faces looking up carry feet (the analysis lists no others).
            if (!(t.normal.z > 0) || t.normal.z < nzLo || t.normal.z > nzHi) continue;
            const float zLo = std::min({t.p0.z, t.p1.z, t.p2.z}), zHi = std::max({t.p0.z, t.p1.z, t.p2.z});
            const float room = 1e-4f * std::max({1.0f, std::fabs(zLo), std::fabs(zHi)});
            if (zHi + room < altLo || zLo - room > altHi) continue;
            int64_t ia, ib, ja, jb;
            span(std::min({t.p0.x, t.p1.x, t.p2.x}), std::max({t.p0.x, t.p1.x, t.p2.x}), cells_.i0, iLast, ia, ib);
            span(std::min({t.p0.y, t.p1.y, t.p2.y}), std::max({t.p0.y, t.p1.y, t.p2.y}), cells_.j0, jLast, ja, jb);
            for (int64_t j = ja; j <= jb; ++j)
                for (int64_t i = ia; i <= ib; ++i)
                    std::atomic_ref<uint8_t>(state_[slotOf(i, j)]).store(kOpen, std::memory_order_relaxed);
        }
    });
    // A cell whose corners all lie closer to a foot of an earlier layer than
    // the distance kept from it lies in that foot's disk whole.
    for (const FootBuckets& b : earlier_) {
        const std::vector<Point2>& feet = b.feet();
        const double keep = double(b.keep()) * (1 - 1e-6), keep2 = keep * keep, size = cells_.size;
        forEachSpread(in_.threads, (feet.size() + kFeetPerTask - 1) / kFeetPerTask, [&](size_t task) {
            const size_t end = std::min(feet.size(), (task + 1) * kFeetPerTask);
            for (size_t k = task * kFeetPerTask; k < end; ++k) {
                const double fx = feet[k].x, fy = feet[k].y;
                auto inside = [&](int64_t i, int64_t j) {
                    const double dx = double(i) * size - fx, dy = double(j) * size - fy;
                    return dx * dx + dy * dy < keep2;
                };
                const int64_t ia = std::max(cells_.i0, int64_t(std::floor((fx - keep) / size)));
                const int64_t ib = std::min(iLast, int64_t(std::floor((fx + keep) / size)));
                const int64_t ja = std::max(cells_.j0, int64_t(std::floor((fy - keep) / size)));
                const int64_t jb = std::min(jLast, int64_t(std::floor((fy + keep) / size)));
                for (int64_t j = ja; j <= jb; ++j)
                    for (int64_t i = ia; i <= ib; ++i)
                        if (inside(i, j) && inside(i + 1, j) && inside(i, j + 1) && inside(i + 1, j + 1))
                            std::atomic_ref<uint8_t>(state_[slotOf(i, j)]).store(kClosed, std::memory_order_relaxed);
            }
        });
    }
}

void PoissonDiskLayer::tryRows(int draw, int rowPhase) {
    // The first row or column of a phase: the first coordinate congruent to it mod 3.
    auto firstOf = [](int64_t start, int p) { return start + ((p - start % 3) % 3 + 3) % 3; };
    const int64_t jFirst = firstOf(cells_.j0, rowPhase), jEnd = cells_.j0 + cells_.rows;
    if (jFirst >= jEnd) return;
    const size_t rows = size_t((jEnd - 1 - jFirst) / 3 + 1);
    forEachSpread(in_.threads, rows, [&](size_t r) {
        for (int columnPhase = 0; columnPhase < 3; ++columnPhase)
            tryRow(draw, jFirst + 3 * int64_t(r), firstOf(cells_.i0, columnPhase));
    });
}

// The feet of the 5 x 5 cells around; cells without one hold infinities,
// never closer. The 3 x 3 cells nearest, which most often hold the foot too
// close, are looked at first.
bool PoissonDiskLayer::nearFoot(size_t e, float x, float y, float u, float v) const {
    // Counted as numbers, so that the tests of a row need no branches.
    auto near = [&](const Point2& f) {
        const float dx = f.x - x, dy = f.y - y;
        return int(dx * dx + dy * dy < spacingSquared_);
    };
    int any = 0;
    const Point2* row = &feet_[e - stride_ - 1];
    for (int r = 0; r < 3; ++r, row += stride_) any |= near(row[0]) | near(row[1]) | near(row[2]);
    if (any) return true;
    // A cell two away lies sqrt(2) - 1 of a cell beyond the spacing's reach
    // from the far part of the candidate's cell: one of the outer columns
    // (rows) at most is near enough, and none from the middle.
    const int first = u < kOuterReach ? -2 : -1, last = u > 1 - kOuterReach ? 2 : 1;
    const Point2 *below = &feet_[e - 2 * stride_], *above = &feet_[e + 2 * stride_];
    if (v < kOuterReach)
        for (int c = first; c <= last; ++c) any |= near(below[c]);
    if (v > 1 - kOuterReach)
        for (int c = first; c <= last; ++c) any |= near(above[c]);
    row = &feet_[e - stride_];
    for (int r = 0; r < 3; ++r, row += stride_)
        any |= (first == -2 ? near(row[-2]) : 0) | (last == 2 ? near(row[2]) : 0);
    return any != 0;
}

void PoissonDiskLayer::tryRow(int draw, int64_t j, int64_t iFirst) {
    // Cells still trying, and their candidates on their way to the analysis.
    int64_t cells[kBatch], retry[kBatch];
    uint64_t keys[kBatch], retryKeys[kBatch];
    Point2 points[kBatch];
    int64_t pointCells[kBatch];
    uint64_t pointKeys[kBatch];
    SurfaceAnalysis::Height heights[kBatch];
    const int64_t iEnd = cells_.i0 + cells_.columns;
    const double size = cells_.size;
    const uint64_t rowKey = scatterRowKey(layerKey_, j);
    // The rules refused a candidate of cell i: it tries again, unless they
    // refused its candidates kMaxRefusals times (it has little allowed
    // surface, if any).
    auto refused = [&](int64_t i, uint64_t key, size_t& again) {
        uint8_t& state = state_[slotOf(i, j)];
        state = uint8_t(state + 1 < kOpen + kMaxRefusals ? state + 1 : kClosed);
        if (state == kClosed) return;
        retryKeys[again] = key;
        retry[again++] = i;
    };
    for (int64_t i = iFirst; i < iEnd;) {
        size_t m = 0;
        for (; i < iEnd && m < kBatch; i += 3)
            if (isOpen(state_[slotOf(i, j)])) {
                keys[m] = scatterCellKey(rowKey, i);
                cells[m++] = i;
            }
        for (int t = 0; t < kTries && m > 0; ++t) {
            size_t n = 0, again = 0;
            for (size_t k = 0; k < m; ++k) {
                const int64_t ci = cells[k];
                const size_t e = slotOf(ci, j);
                const uint64_t d = scatterDraw(keys[k], uint32_t(draw * kTries + t));
                const float u = scatterHighFraction(d), v = scatterLowFraction(d);
                const float x = float((double(ci) + double(u)) * size);
                const float y = float((double(j) + double(v)) * size);
                // A candidate closer than the spacing to a foot of the layer
                // gives the cell's turn up.
                if (nearFoot(e, x, y, u, v)) continue;
                // Earlier layers and exclusions, as the rules, keep only this
                // candidate away: the cell tries again.
                bool kept = in_.zones.excludes(x, y);
                for (size_t b = 0; b < earlier_.size() && !kept; ++b) kept = earlier_[b].anyCloserThanKept(x, y);
                if (kept) {
                    refused(ci, keys[k], again);
                    continue;
                }
                points[n] = {x, y};
                pointKeys[n] = keys[k];
                pointCells[n++] = ci;
            }
            in_.ground.heightsAt(points, n, heights);
            for (size_t k = 0; k < n; ++k) {
                const SurfaceAnalysis::Height& h = heights[k];
                if (!h.found || !allowedSlope(h.normal.z) || !allowedAltitude(h.z)) {
                    refused(pointCells[k], pointKeys[k], again);
                    continue;
                }
                const size_t e = slotOf(pointCells[k], j);
                feet_[e] = points[k];
                z_[e] = h.z;
                if (keepFaces_) faces_[e] = h.face;
                state_[e] = uint8_t(kFirstFoot + draw * kTries + t);
            }
            std::copy(retry, retry + again, cells);
            std::copy(retryKeys, retryKeys + again, keys);
            m = again;
        }
    }
}

void PoissonDiskLayer::keepFeet() {
    const ScatterDensity& density = rules_.density;
    const SurfaceAnalysis& ground = in_.ground;
    const float groundX = 1.0f / (ground.xMax - ground.xMin), groundY = 1.0f / (ground.yMax - ground.yMin);
    const int64_t iEnd = cells_.i0 + cells_.columns;
    // First the feet the density keeps, counted per row; then the rows'
    // cardels, each written where the rows before it end.
    std::vector<size_t> firstOf(size_t(cells_.rows) + 1, 0);
    forEachSpread(in_.threads, size_t(cells_.rows), [&](size_t r) {
        const int64_t j = cells_.j0 + int64_t(r);
        const uint64_t rowKey = scatterRowKey(layerKey_, j);
        size_t kept = 0;
        for (int64_t i = cells_.i0; i < iEnd; ++i) {
            const size_t e = slotOf(i, j);
            if (!holdsFoot(state_[e])) continue;
            if (density.isSet()) {
                DensitySample s;
                s.foot = {feet_[e].x, feet_[e].y, z_[e]};
                s.ground = {(s.foot.x - ground.xMin) * groundX, (s.foot.y - ground.yMin) * groundY};
                if (keepFaces_) {
                    s.face = faces_[e];
                    s.hasUvw = in_.world.uvwAt(s.face, s.foot.x, s.foot.y, s.uvw);
                }
                // Kept with the probability the density gives.
                if (!(scatterLowFraction(scatterDraw(scatterCellKey(rowKey, i), kThinDraw)) < density.at(s))) {
                    state_[e] = kClosed;
                    continue;
                }
            }
            ++kept;
        }
        firstOf[r + 1] = kept;
    });
    for (size_t r = 0; r < size_t(cells_.rows); ++r) firstOf[r + 1] += firstOf[r];
    const size_t base = out_.size();
    out_.resize(base + firstOf.back());
    forEachSpread(in_.threads, size_t(cells_.rows), [&](size_t r) {
        const int64_t j = cells_.j0 + int64_t(r);
        const uint64_t rowKey = scatterRowKey(layerKey_, j);
        ScatteredCardel* c = out_.data() + base + firstOf[r];
        for (int64_t i = cells_.i0; i < iEnd; ++i) {
            const size_t e = slotOf(i, j);
            if (!holdsFoot(state_[e])) continue;
            const uint64_t key = scatterCellKey(rowKey, i);
            CardelRandom rng(uint32_t(scatterDraw(key, kAttributeDraw + uint32_t(state_[e] - kFirstFoot))));
            c->foot = {feet_[e].x, feet_[e].y, z_[e]};
            c->seed = float(rng.next());
            c->width = evenIn(rules_.width, rng.next());
            c->height = evenIn(rules_.height, rng.next());
            c->matID = rules_.matID;
            c->layer = index_;
            ++c;
        }
    });
}
