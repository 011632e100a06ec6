#pragma once
#include <algorithm>
#include <cmath>

// One axis of the surface grid: `count` cells from `origin` on, `scale`
// cells per world unit.
//
// A face would have to be listed in every cell that any of its points falls
// in, and faces whose corners lie on cell boundaries, as on a height field
// whose quads line up with the cells, poke into the next cell by a rounding
// error. So both sides keep a band of kBand cells on either side of each
// boundary: a face is listed in the cells it reaches beyond the bands, and a
// lookup in a band also searches the cell on the band's other side. A face
// lying within one band is listed in one of its sides. Both sides compute
// grid coordinates with the same rising function and compare them with the
// same float expressions, so the cells a lookup searches always include one
// that lists each face holding the point.
struct GridAxis {
    float origin = 0, scale = 0;
    int count = 0;

    static constexpr float kBand = 1.0f / 128;
    static constexpr float kInner = 1.0f - kBand;

    // Inclusive, within the grid.
    struct Span {
        int first, last;
    };

    // Where v lies on the grid, held to a cell beyond either end; anything
    // that is not a number goes to the low end.
    float coord(float v) const {
        const float g = (v - origin) * scale;
        const float top = float(count) + 1.0f;
        return g >= -1.0f ? (g <= top ? g : top) : -1.0f;
    }

    // The cells a face covering [lo, hi] along this axis is listed in.
    Span listed(float lo, float hi) const {
        const float a = coord(lo), b = coord(hi);
        const int ca = int(std::floor(a)), cb = int(std::floor(b));
        const bool firstReached = a <= float(ca) + kInner && (cb > ca || b >= float(ca) + kBand);
        const bool lastReached = b >= float(cb) + kBand && (cb > ca || a <= float(cb) + kInner);
        const int first = firstReached ? ca : ca + 1, last = lastReached ? cb : cb - 1;
        // A face within the band around one boundary: every lookup in the
        // band searches the cell of its lowest point.
        return first <= last ? within(first, last) : within(ca, ca);
    }

    // The cells a lookup at v searches: its own, and in a band the one beyond.
    Span searched(float v) const {
        const float g = coord(v);
        const int c = int(std::floor(g));
        if (g < float(c) + kBand) return within(c - 1, c);
        if (g > float(c) + kInner) return within(c, c + 1);
        return within(c, c);
    }

private:
    Span within(int first, int last) const { return {std::clamp(first, 0, count - 1), std::clamp(last, 0, count - 1)}; }
};
