#pragma once
#include "shared/host/ParamBlock2.h"

// The Cardels object's blocks and parameters that a conversion fills, by
// the numbers the object keeps in scene files (they never change). This
// library does not link the object's code: it reaches the object through
// the host, by class ID, and writes its blocks by number.
namespace cardels_ids {
constexpr BlockID kGenParams = 0;
constexpr BlockID kTransformParams = 1;

// genParams
constexpr ParamID cardels = 0, pvoffset = 1, tesselate = 2, autosize = 3, autoscale = 4, automat = 5;

// transformParams
constexpr ParamID rotate_apply = 0, rotmax = 1, rotmin = 2, scale_apply = 3, scalexmax = 4, scalexmin = 5,
                  scalezmax = 6, scalezmin = 7, scalelock = 8, material_apply = 9, matn2 = 10, seed = 11,
                  matn1 = 12, mattype = 13, tintcolor1 = 26, tintcolor2 = 27, tintmin = 28, tintmax = 29,
                  mirror = 30;
// Custom material k (1..6): its ID and, right after it, its weight.
constexpr ParamID matpid(int k) { return ParamID(14 + 2 * (k - 1)); }
constexpr ParamID matprob(int k) { return ParamID(15 + 2 * (k - 1)); }
}  // namespace cardels_ids
