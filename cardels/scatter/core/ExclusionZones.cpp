/*
 * Sorts exclusion shapes into two lists and tests points against them. A shape with a width
 * becomes band segments, a closed outline without one becomes an area, and an open line without
 * one excludes nothing. The segments are then filed in a grid of square buckets. A query tries the
 * areas first, then the segments of the single bucket its point falls in. One bucket is enough
 * because a segment is listed in each bucket its widened bounds touch.
 */
#include "ExclusionZones.h"
#include <algorithm>
#include <cmath>

namespace {

// About this many buckets per band segment, at most kMaxBuckets in all.
constexpr double kBucketsPerBand = 2.0;
constexpr double kMaxBuckets = 1 << 20;

}  // namespace

ExclusionZones::ExclusionZones(const std::vector<ScatterExclusion>& shapes) {
    for (const ScatterExclusion& s : shapes) {
        const size_t n = s.points.size();
        if (s.width > 0) {
            const float half = s.width / 2;
            // A closed line of three or more points gets one more segment, from the last point
            // back to the first; with two points that would only repeat the same segment.
            const size_t segments = s.closed && n > 2 ? n : n - 1;
            for (size_t k = 0; k < segments; ++k) bands_.push_back({s.points[k], s.points[(k + 1) % n], half * half});
        } else if (s.closed && n >= 3) {
            Area a{s.points, {s.points[0].x, s.points[0].y, s.points[0].x, s.points[0].y}};
            for (const Point2& p : s.points) {
                a.bounds.xMin = std::min(a.bounds.xMin, p.x);
                a.bounds.yMin = std::min(a.bounds.yMin, p.y);
                a.bounds.xMax = std::max(a.bounds.xMax, p.x);
                a.bounds.yMax = std::max(a.bounds.yMax, p.y);
            }
            areas_.push_back(std::move(a));
        }
    }
    if (bands_.empty()) return;

    // A band's bounds: its segment's, widened by half its width.
    auto boundsOf = [](const Band& s) {
        const float h = std::sqrt(s.halfWidthSquared);
        return Bounds{std::min(s.a.x, s.b.x) - h, std::min(s.a.y, s.b.y) - h, std::max(s.a.x, s.b.x) + h,
                      std::max(s.a.y, s.b.y) + h};
    };
    grid_ = boundsOf(bands_[0]);
    for (const Band& s : bands_) {
        const Bounds b = boundsOf(s);
        grid_ = {std::min(grid_.xMin, b.xMin), std::min(grid_.yMin, b.yMin), std::max(grid_.xMax, b.xMax),
                 std::max(grid_.yMax, b.yMax)};
    }
    const double width = double(grid_.xMax) - grid_.xMin, depth = double(grid_.yMax) - grid_.yMin;
    const double buckets = std::min(kMaxBuckets, kBucketsPerBand * double(bands_.size()));
    // The first term makes square buckets of the wanted number: 50 bands over 100 x 100 ask for
    // 100 buckets, so the side is 10. The second holds a long, narrow extent to about 1024 buckets
    // along its longer axis.
    const double side = std::max(std::sqrt(width * depth / buckets), std::max(width, depth) / std::sqrt(kMaxBuckets));
    scale_ = side > 0 ? float(1.0 / side) : 0.0f;
    columns_ = std::max(1, int(std::ceil(width * scale_)));
    rows_ = std::max(1, int(std::ceil(depth * scale_)));

    auto spanOf = [&](const Band& s, int& c0, int& c1, int& r0, int& r1) {
        const Bounds b = boundsOf(s);
        auto cell = [&](float v, float origin, int count) {
            // Must find buckets by the same arithmetic as excludes, or a point could look in a
            // bucket its band isn't listed in. The clamp puts the far edge, which can come out as
            // count, in the last bucket.
            return std::clamp(int(std::floor((v - origin) * scale_)), 0, count - 1);
        };
        c0 = cell(b.xMin, grid_.xMin, columns_);
        c1 = cell(b.xMax, grid_.xMin, columns_);
        r0 = cell(b.yMin, grid_.yMin, rows_);
        r1 = cell(b.yMax, grid_.yMin, rows_);
    };
    firstOf_.assign(size_t(columns_) * size_t(rows_) + 1, 0);
    // The first pass counts the entries of each bucket one place further on; the second sums the
    // counts into start positions and fills the lists. Counts 2, 0, 3 are held as 0, 2, 0, 3 and
    // become 0, 2, 2, 5.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<uint32_t> filled;
        if (pass == 1) {
            for (size_t e = 1; e < firstOf_.size(); ++e) firstOf_[e] += firstOf_[e - 1];
            bandOf_.resize(firstOf_.back());
            // Write positions move on in a copy, since firstOf_ must keep the starts for the
            // queries.
            filled.assign(firstOf_.begin(), firstOf_.end() - 1);
        }
        for (size_t k = 0; k < bands_.size(); ++k) {
            int c0, c1, r0, r1;
            spanOf(bands_[k], c0, c1, r0, r1);
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) {
                    const size_t e = size_t(r) * size_t(columns_) + size_t(c);
                    if (pass == 0) ++firstOf_[e + 1];
                    else bandOf_[filled[e]++] = uint32_t(k);
                }
        }
    }
}

bool ExclusionZones::inBand(const Band& s, float x, float y) const {
    const float dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, px = x - s.a.x, py = y - s.a.y;
    const float length2 = dx * dx + dy * dy;
    // The nearest point of the segment, as a fraction from a to b; the clamp rounds the band's
    // ends. A segment of no length is tested as a disk around a.
    const float t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f) : 0.0f;
    const float ex = px - t * dx, ey = py - t * dy;
    return ex * ex + ey * ey <= s.halfWidthSquared;
}

// Even-odd: the point is inside when a line from it towards +x crosses the
// outline an odd number of times.
bool ExclusionZones::inside(const Area& area, float x, float y) {
    if (!area.bounds.holds(x, y)) return false;
    bool in = false;
    const std::vector<Point2>& p = area.points;
    for (size_t k = 0, prev = p.size() - 1; k < p.size(); prev = k++) {
        const Point2 &a = p[prev], &b = p[k];
        // An end exactly at y counts as below, so an outline passing through a vertex there is
        // counted once. Level edges fail the first test, which also keeps the division from being
        // by zero.
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
    }
    return in;
}

bool ExclusionZones::excludes(float x, float y) const {
    for (const Area& a : areas_)
        if (inside(a, x, y)) return true;
    if (bands_.empty() || !grid_.holds(x, y)) return false;
    // A point on the grid's far edge may come out as columns_, hence the limit.
    const int c = std::min(int((x - grid_.xMin) * scale_), columns_ - 1);
    const int r = std::min(int((y - grid_.yMin) * scale_), rows_ - 1);
    const size_t e = size_t(r) * size_t(columns_) + size_t(c);
    for (uint32_t k = firstOf_[e]; k < firstOf_[e + 1]; ++k)
        if (inBand(bands_[bandOf_[k]], x, y)) return true;
    return false;
}
