/*
 * Clamps a parameter's number to its range and writes ranges and values out as text. The
 * parameter's type picks which field of the value is read, so the caller must have stored the
 * number in that field.
 */
#include "ParamRange.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace host {
int SaturatingInt(double v) {
    if (std::isnan(v)) return 0;
    if (v <= double(INT_MIN)) return INT_MIN;
    if (v >= double(INT_MAX)) return INT_MAX;
    // The cast drops the fraction toward zero, so 2.9 gives 2 and -2.9 gives -2.
    return int(v);
}

RangeResult ApplyRange(const ParamDef& d, PB2Value& v) {
    if (!d.has_range) return RangeResult::Kept;
    const int bt = base_type(d.type);
    if (is_float_type(bt)) {
        if (!std::isfinite(v.f)) return RangeResult::NotANumber;
        // The low end must not lie above the high end, or std::clamp is undefined.
        const float c = std::clamp(v.f, d.range_low.f, d.range_high.f);
        if (c == v.f) return RangeResult::Kept;
        v.f = c;
        return RangeResult::Clamped;
    }
    if (bt == TYPE_INT || bt == TYPE_TIMEVALUE) {
        const int c = std::clamp(v.i, d.range_low.i, d.range_high.i);
        if (c == v.i) return RangeResult::Kept;
        v.i = c;
        return RangeResult::Clamped;
    }
    return RangeResult::Kept;
}

namespace {
std::string Number(double v) {
    if (std::isnan(v)) return "nan";
    char buf[32];
    // Nine significant digits tell any two floats apart, so 0.1f reads 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}
}  // namespace

std::string RangeText(const ParamDef& d) {
    if (is_float_type(d.type)) return Number(d.range_low.f) + " to " + Number(d.range_high.f);
    return std::to_string(d.range_low.i) + " to " + std::to_string(d.range_high.i);
}

std::string ValueText(const ParamDef& d, const PB2Value& v) {
    return is_float_type(d.type) ? Number(v.f) : std::to_string(v.i);
}
}  // namespace host
