#include "PoissonDiskLayer.h"
#include "ExclusionZones.h"
#include "ScatterHash.h"
#include "ScatterThreads.h"
#include "WorldSurface.h"
#include "cardels/object/core/CardelRandom.h"
#include "cardels/surf/core/SurfaceAnalysis.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr float kNoFoot = std::numeric_limits<float>::infinity();
constexpr size_t kFacesPerTask = 1 << 15;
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
                                   std::vector<FootBuckets> earlier)
    : in_(in),
      rules_(rules),
      index_(index),
      cells_(cells),
      earlier_(std::move(earlier)),
      spacingSquared_(rules.spacing * rules.spacing),
      keepFaces_(rules.density.map || rules.density.gridReadsUvw()),
      stride_(size_t(cells.columns) + 2 * kMargin) {
    // Slope s from horizontal is a normal whose z is cos s.
    const double toRadians = std::numbers::pi / 180.0;
    nzMax_ = rules.slope.lo > 0 ? float(std::cos(double(rules.slope.lo) * toRadians)) : kNoFoot;
    nzMin_ = rules.slope.hi < 90 ? float(std::cos(double(rules.slope.hi) * toRadians)) : -kNoFoot;
    const size_t slots = stride_ * (size_t(cells.rows) + 2 * kMargin);
    feet_.assign(slots, Point2(kNoFoot, kNoFoot));
    z_.resize(slots);
    if (keepFaces_) faces_.resize(slots);
    state_.assign(slots, kClosed);
}

void PoissonDiskLayer::runStep(int s) {
    if (s == 0) openCells();
    else if (s <= kDraws * kLayerPhases) tryPhase((s - 1) / kLayerPhases, (s - 1) % kLayerPhases);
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

void PoissonDiskLayer::tryPhase(int draw, int phase) {
    const int px = phase % 3, py = phase / 3;
    // The first row and column of the phase: coordinates congruent to its own mod 3.
    auto firstOf = [](int64_t start, int p) { return start + ((p - start % 3) % 3 + 3) % 3; };
    const int64_t jFirst = firstOf(cells_.j0, py), iFirst = firstOf(cells_.i0, px);
    const int64_t jEnd = cells_.j0 + cells_.rows;
    if (jFirst >= jEnd) return;
    const size_t rows = size_t((jEnd - 1 - jFirst) / 3 + 1);
    forEachSpread(in_.threads, rows, [&](size_t r) { tryRow(draw, jFirst + 3 * int64_t(r), iFirst); });
}

void PoissonDiskLayer::tryRow(int draw, int64_t j, int64_t iFirst) {
    // Cells still trying, and their candidates on their way to the analysis.
    int64_t cells[kBatch], retry[kBatch];
    Point2 points[kBatch];
    int64_t pointCells[kBatch];
    SurfaceAnalysis::Height heights[kBatch];
    const int64_t iEnd = cells_.i0 + cells_.columns;
    const double size = cells_.size;
    for (int64_t i = iFirst; i < iEnd;) {
        size_t m = 0;
        for (; i < iEnd && m < kBatch; i += 3)
            if (state_[slotOf(i, j)] == kOpen) cells[m++] = i;
        for (int t = 0; t < kTries && m > 0; ++t) {
            size_t n = 0, again = 0;
            for (size_t k = 0; k < m; ++k) {
                const int64_t ci = cells[k];
                const size_t e = slotOf(ci, j);
                const uint64_t d = scatterDraw(scatterCellKey(in_.seed, index_, ci, j), uint32_t(draw * kTries + t));
                const float x = float((double(ci) + double(scatterHighFraction(d))) * size);
                const float y = float((double(j) + double(scatterLowFraction(d))) * size);
                // The feet of the 5 x 5 cells around; cells without one hold
                // infinities, which are never closer than the spacing. A
                // candidate this close gives the cell's turn up.
                bool near = false;
                const Point2* row = &feet_[e - 2 * stride_ - 2];
                for (int r = 0; r < 5; ++r, row += stride_)
                    for (int c = 0; c < 5; ++c) {
                        const float dx = row[c].x - x, dy = row[c].y - y;
                        near |= dx * dx + dy * dy < spacingSquared_;
                    }
                if (near) continue;
                // Earlier layers and exclusions, as the rules, keep only this
                // candidate away: the cell tries again.
                bool kept = in_.zones.excludes(x, y);
                for (size_t b = 0; b < earlier_.size() && !kept; ++b) kept = earlier_[b].anyCloserThanKept(x, y);
                if (kept) {
                    retry[again++] = ci;
                    continue;
                }
                points[n] = {x, y};
                pointCells[n++] = ci;
            }
            in_.ground.heightsAt(points, n, heights);
            for (size_t k = 0; k < n; ++k) {
                const SurfaceAnalysis::Height& h = heights[k];
                if (!h.found || !allowedSlope(h.normal.z) || !allowedAltitude(h.z)) {
                    retry[again++] = pointCells[k];
                    continue;
                }
                const size_t e = slotOf(pointCells[k], j);
                feet_[e] = points[k];
                z_[e] = h.z;
                if (keepFaces_) faces_[e] = h.face;
                state_[e] = uint8_t(kFirstFoot + draw * kTries + t);
            }
            std::copy(retry, retry + again, cells);
            m = again;
        }
    }
}

void PoissonDiskLayer::keepFeet() {
    const ScatterDensity& density = rules_.density;
    const SurfaceAnalysis& ground = in_.ground;
    const float groundX = 1.0f / (ground.xMax - ground.xMin), groundY = 1.0f / (ground.yMax - ground.yMin);
    std::vector<std::vector<ScatteredCardel>> rows(size_t(cells_.rows));
    forEachSpread(in_.threads, rows.size(), [&](size_t r) {
        const int64_t j = cells_.j0 + int64_t(r);
        std::vector<ScatteredCardel>& out = rows[r];
        for (int64_t i = cells_.i0; i < cells_.i0 + cells_.columns; ++i) {
            const size_t e = slotOf(i, j);
            if (state_[e] < kFirstFoot) continue;
            const uint64_t key = scatterCellKey(in_.seed, index_, i, j);
            const Point3 foot(feet_[e].x, feet_[e].y, z_[e]);
            if (density.isSet()) {
                DensitySample s;
                s.foot = foot;
                s.ground = {(foot.x - ground.xMin) * groundX, (foot.y - ground.yMin) * groundY};
                if (keepFaces_) {
                    s.face = faces_[e];
                    s.hasUvw = in_.world.uvwAt(s.face, foot.x, foot.y, s.uvw);
                }
                // Kept with the probability the density gives.
                if (!(scatterLowFraction(scatterDraw(key, kThinDraw)) < density.at(s))) continue;
            }
            CardelRandom rng(uint32_t(scatterDraw(key, kAttributeDraw + uint32_t(state_[e] - kFirstFoot))));
            ScatteredCardel c;
            c.foot = foot;
            c.seed = float(rng.Next());
            c.width = evenIn(rules_.width, rng.Next());
            c.height = evenIn(rules_.height, rng.Next());
            c.matID = rules_.matID;
            c.layer = index_;
            out.push_back(c);
        }
    });
    size_t total = 0;
    for (const auto& r : rows) total += r.size();
    cardels_.reserve(total);
    for (const auto& r : rows) cardels_.insert(cardels_.end(), r.begin(), r.end());
}
