#pragma once
#include "ScatterRules.h"
#include <cstdint>
#include <vector>

// The places a scatter's exclusions keep free, answering for a point of the
// ground plane whether it is one. Segments of bands (roads) are listed in a
// grid of buckets over their extent, so a point tests the few near it; an
// area (a closed line of width 0) is tested whole when the point is within
// its bounds. Built once, read-only afterwards: threads may ask at once.
class ExclusionZones {
public:
    // The shapes as checkScatterRules accepts them.
    explicit ExclusionZones(const std::vector<ScatterExclusion>& shapes);

    bool excludes(float x, float y) const;

private:
    struct Bounds {
        float xMin, yMin, xMax, yMax;
        bool holds(float x, float y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
    };
    struct Band {
        Point2 a, b;
        float halfWidthSquared;
    };
    struct Area {
        std::vector<Point2> points;
        Bounds bounds;
    };

    bool inBand(const Band& s, float x, float y) const;
    static bool inside(const Area& area, float x, float y);

    std::vector<Band> bands_;
    std::vector<Area> areas_;
    // Buckets over the bands: bucket (c, r) lists bands_[bandOf_[k]] for k
    // from firstOf_[r * columns_ + c] to firstOf_[... + 1].
    Bounds grid_{0, 0, -1, -1};
    int columns_ = 0, rows_ = 0;
    float scale_ = 0;  // buckets per world unit
    std::vector<uint32_t> firstOf_, bandOf_;
};
