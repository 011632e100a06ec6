#pragma once
#include "shared/host/Point3.h"
#include <cstdint>
#include <vector>

// The feet of an earlier layer as a later one keeps away from them: square
// buckets as wide as the distance kept, so that the feet closer than it to
// a point lie in the 3 x 3 buckets around the point's. Read-only once
// built: threads may ask at once.
class FootBuckets {
public:
    FootBuckets(const std::vector<Point2>& feet, float keep);

    // Whether a foot lies closer to (x, y) than the distance kept.
    bool anyCloserThanKept(float x, float y) const;
    float keep() const { return keep_; }
    const std::vector<Point2>& feet() const { return feet_; }  // in no particular order

private:
    float keep_, keepSquared_;
    double x0_ = 0, y0_ = 0, scale_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<uint32_t> firstOf_;  // bucket e holds feet_[firstOf_[e] .. firstOf_[e + 1])
    std::vector<Point2> feet_;
};
