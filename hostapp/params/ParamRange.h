#pragma once
#include "shared/host/ParamBlock2.h"
#include <string>

namespace host {
// A float as an int, saturated at the ends of int (NaN is 0): values from
// scripts and files may be anything, and a plain cast of one beyond int is
// undefined.
int SaturatingInt(double v);

// What bringing a value within its parameter's range did.
enum class RangeResult { Kept, Clamped, NotANumber };

// Brings a number of parameter `d` (v.f for float types, v.i for integers)
// within the parameter's range, as every change of a block does. A NaN or
// an infinity is no value of a parameter with a range: NotANumber, and `v`
// is left alone.
RangeResult ApplyRange(const ParamDef& d, PB2Value& v);

// The parameter's range as a user reads it, "0 to 31".
std::string RangeText(const ParamDef& d);
// A value of the parameter as a user reads it ("40", "0.5", "nan").
std::string ValueText(const ParamDef& d, const PB2Value& v);
}  // namespace host
