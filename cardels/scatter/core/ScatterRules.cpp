/*
 * Checks a scatter's rules and answers with the first fault found, as a message, or with an empty
 * string when there is none. checkScatterRules goes through the layers and then the exclusions,
 * and puts the item's number, counted from 1, before what checkLayer or checkExclusion answers.
 * Tests for NaN come before the comparisons that order two ends, since a comparison with NaN is
 * false and would let it pass.
 */
#include "ScatterRules.h"
#include <cmath>
#include <cstdio>

namespace {

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string range(const ScatterRange& r) { return number(r.lo) + " to " + number(r.hi); }

// A range of sizes: numbers, not below 0, the low end first.
std::string checkSizes(const std::string& what, const ScatterRange& r) {
    // Testing the low end alone for the sign is enough: a negative high end then lies below it and
    // is refused as an empty range.
    if (!std::isfinite(r.lo) || !std::isfinite(r.hi) || r.lo < 0)
        return what + " range " + range(r) + " must be numbers of 0 or more";
    if (r.lo > r.hi) return what + " range " + range(r) + " is empty: give the lower " + what + " first";
    return "";
}

std::string checkLayer(const ScatterLayer& l) {
    // Written as a negation so that NaN, which is not above 0, is refused too.
    if (!(l.spacing > 0) || !std::isfinite(l.spacing))
        return "the spacing must be a number above 0, not " + number(l.spacing);
    if (l.matID < 1) return "the material ID must be 1 or more, not " + number(l.matID);
    if (std::string m = checkSizes("width", l.width); !m.empty()) return m;
    if (std::string m = checkSizes("height", l.height); !m.empty()) return m;
    if (std::isnan(l.slope.lo) || std::isnan(l.slope.hi))
        return "the slope range " + range(l.slope) + " must be numbers";
    if (l.slope.lo > l.slope.hi)
        return "the slope range " + range(l.slope) + " degrees is empty: give the lower slope first";
    // Only a range wholly outside 0 to 90 is refused: -10 to 20 passes, 95 to 120 does not.
    if (l.slope.hi < 0 || l.slope.lo > 90)
        return "the slope range " + range(l.slope) +
               " degrees holds no slope: slopes run from 0 (level) to 90 (upright)";
    // Infinite ends pass, as the default altitude range is unbounded both ways.
    if (std::isnan(l.altitude.lo) || std::isnan(l.altitude.hi))
        return "the altitude range " + range(l.altitude) + " must be numbers";
    if (l.altitude.lo > l.altitude.hi)
        return "the altitude range " + range(l.altitude) + " is empty: give the lower altitude first";
    const ScatterDensity& d = l.density;
    // A map is read instead of the grid, so a grid beside one is not checked.
    if (!d.map && !d.values.empty()) {
        if (d.columns < 1 || d.rows < 1)
            return "the density grid must be 1 x 1 values or more, not " + number(d.columns) + " x " + number(d.rows);
        // gridDensity indexes by columns and rows without looking at the vector's size, so the two
        // must agree here. The product is taken in size_t because 70000 x 70000 is beyond a 32-bit
        // int.
        if (d.values.size() != size_t(d.columns) * size_t(d.rows))
            return "the density grid holds " + number(double(d.values.size())) + " values, not the " +
                   number(d.columns) + " x " + number(d.rows) + " its size asks for";
    }
    return "";
}

std::string checkExclusion(const ScatterExclusion& e) {
    for (const Point2& p : e.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return "the point (" + number(p.x) + ", " + number(p.y) + ") must be numbers";
    if (!std::isfinite(e.width) || e.width < 0)
        return "the width must be a number of 0 or more, not " + number(e.width);
    if (e.width == 0 && !e.closed)
        return "an open line of width 0 excludes nothing: give it a width, or close it to exclude its inside";
    // Width 0 is here a closed area, which takes three points; a line with a width takes two,
    // closed or not.
    const size_t least = e.width == 0 ? 3 : 2;
    if (e.points.size() < least)
        return "it has " + number(double(e.points.size())) + " points, fewer than the " + number(double(least)) +
               (e.width == 0 ? " an area needs" : " a line needs");
    return "";
}

}  // namespace

std::string checkScatterRules(const ScatterRules& rules) {
    if (rules.layers.empty() || rules.layers.size() > size_t(kMaxScatterLayers))
        return "a scatter lays 1 to " + number(kMaxScatterLayers) + " layers, not " +
               number(double(rules.layers.size()));
    for (size_t k = 0; k < rules.layers.size(); ++k)
        if (std::string m = checkLayer(rules.layers[k]); !m.empty()) return "layer " + number(double(k + 1)) + ": " + m;
    for (size_t k = 0; k < rules.exclusions.size(); ++k)
        if (std::string m = checkExclusion(rules.exclusions[k]); !m.empty())
            return "exclusion " + number(double(k + 1)) + ": " + m;
    return "";
}
