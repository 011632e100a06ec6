/*
 * Sorts feet by square bucket into one flat array, so that a query reads each nearby bucket as one
 * run. The constructor fixes the grid, counts the feet per bucket, sums the counts into starts and
 * then places the feet. Queries use the same origin and scale, and rely on a bucket being no
 * narrower than the distance kept.
 */
#include "FootBuckets.h"
#include <algorithm>
#include <cmath>

namespace {
// Feet far apart in small groups would ask for many empty buckets: buckets
// are made wider until there are at most this many per foot.
constexpr double kMaxBucketsPerFoot = 4;
}  // namespace

FootBuckets::FootBuckets(const std::vector<Point2>& feet, float keep) : keep_(keep), keepSquared_(keep * keep) {
    if (feet.empty()) return;
    double xMin = feet[0].x, yMin = feet[0].y, xMax = xMin, yMax = yMin;
    for (const Point2& p : feet) {
        xMin = std::min(xMin, double(p.x));
        yMin = std::min(yMin, double(p.y));
        xMax = std::max(xMax, double(p.x));
        yMax = std::max(yMax, double(p.y));
    }
    const double w = xMax - xMin, d = yMax - yMin, most = kMaxBucketsPerFoot * double(feet.size()) + 16;
    // Four feet over 100 x 100 with keep 1 allow 32 buckets, so the side is sqrt(10000 / 32),
    // about 17.7, giving 6 x 6. The last two terms matter when the feet lie along a line and the
    // area is near 0.
    const double side = std::max({double(keep), std::sqrt(w * d / most), w / most, d / most});
    x0_ = xMin;
    y0_ = yMin;
    scale_ = 1.0 / side;
    columns_ = int((xMax - xMin) * scale_) + 1;
    rows_ = int((yMax - yMin) * scale_) + 1;
    auto bucketOf = [&](const Point2& p) {
        const int c = std::min(int((p.x - x0_) * scale_), columns_ - 1);
        const int r = std::min(int((p.y - y0_) * scale_), rows_ - 1);
        return size_t(r) * size_t(columns_) + size_t(c);
    };
    firstOf_.assign(size_t(columns_) * size_t(rows_) + 1, 0);
    for (const Point2& p : feet) ++firstOf_[bucketOf(p) + 1];
    for (size_t e = 1; e < firstOf_.size(); ++e) firstOf_[e] += firstOf_[e - 1];
    feet_.resize(feet.size());
    std::vector<uint32_t> filled(firstOf_.begin(), firstOf_.end() - 1);
    for (const Point2& p : feet) feet_[filled[bucketOf(p)]++] = p;
}

bool FootBuckets::anyCloserThanKept(float x, float y) const {
    if (feet_.empty()) return false;
    const double gx = (x - x0_) * scale_, gy = (y - y0_) * scale_;
    // Written as a negation so that NaN is refused too, and done before the casts to int, which a
    // far point could overflow. One bucket of margin is kept, since a point just outside can still
    // be near a foot.
    if (!(gx >= -1.0 && gx < columns_ + 1.0 && gy >= -1.0 && gy < rows_ + 1.0)) return false;
    const int c = int(std::floor(gx)), r = int(std::floor(gy));
    for (int rr = std::max(r - 1, 0); rr <= std::min(r + 1, rows_ - 1); ++rr)
        for (int cc = std::max(c - 1, 0); cc <= std::min(c + 1, columns_ - 1); ++cc) {
            const size_t e = size_t(rr) * size_t(columns_) + size_t(cc);
            for (uint32_t k = firstOf_[e]; k < firstOf_[e + 1]; ++k) {
                const float dx = feet_[k].x - x, dy = feet_[k].y - y;
                // A foot at exactly the distance kept doesn't count as closer.
                if (dx * dx + dy * dy < keepSquared_) return true;
            }
        }
    return false;
}
