/*
 * Turns the random settings into the look of single trees. The constructor orders and converts the
 * limits once, and draw() then reads them without changing anything, so trees may be drawn in any
 * order. The settings that are on decide how many random numbers a tree uses, so adding, dropping
 * or moving a draw changes the properties drawn after it.
 */
#include "ArboraLooks.h"
#include "shared/CardelRandom.h"
#include <algorithm>
#include <cmath>
#include <utility>

// NaN is caught first because clamp would pass it on, and rounding it to an integer has no defined
// result.
int32_t tintPercent(float value) {
    if (!(value == value)) return 0;
    return int32_t(std::lround(std::clamp(value, 0.0f, 100.0f)));
}

TreeLooks::TreeLooks(const TreeLookParams& params) : p_(params) {
    rotate_ = p_.rotmax != p_.rotmin;
    if (rotate_) {
        // The quarter turn is added here, then the limits are kept as whole thousandths of a
        // radian: 0 to 359 degrees becomes 1570 to 7836.
        float lo = float(p_.rotmin) + 90.0f, hi = float(p_.rotmax) + 90.0f;
        if (lo > hi) std::swap(lo, hi);
        rotL_ = truncateToInt(lo * 0.017453292f * 1000.0f);
        rotH_ = truncateToInt(hi * 0.017453292f * 1000.0f);
    }
    // Equal limits switch scaling off even when they are not 100, so 150 to 150 leaves a tree at
    // its plain size.
    scale_ = p_.scalexmax != p_.scalexmin || p_.scalezmax != p_.scalezmin;
    if (p_.scalexmin > p_.scalexmax) std::swap(p_.scalexmin, p_.scalexmax);
    if (p_.scalezmin > p_.scalezmax) std::swap(p_.scalezmin, p_.scalezmax);
    if (p_.matfirst > p_.matlast) std::swap(p_.matfirst, p_.matlast);
    tintmin_ = tintPercent(p_.tintmin);
    tintmax_ = tintPercent(p_.tintmax);
    tint_ = tintmin_ != 0 || tintmax_ != 0;
    if (tintmin_ > tintmax_) std::swap(tintmin_, tintmax_);
    if (p_.matmode == 2) {
        materialTable_ = materialTable(p_.matpid, p_.matprob);
    }
}

TreeLook TreeLooks::draw(int32_t treeSeed) const {
    // One seed per tree (its own and the object's), the first draw thrown
    // away, then one draw for each variation that is on, in a fixed order.
    CardelRandom rng(uint32_t(treeSeed) + uint32_t(p_.seed));
    rng.next();
    TreeLook look;
    if (rotate_) look.angle = float(CardelRandom::pick(rotL_, rotH_, rng.next())) / 1000.0f;
    int64_t sx = 100, sz = 100;
    if (scale_) {
        sx = CardelRandom::pick(p_.scalexmin, p_.scalexmax, rng.next());
        sz = p_.scalelock ? sx : CardelRandom::pick(p_.scalezmin, p_.scalezmax, rng.next());
    }
    look.mirror = p_.mirror && (rng.next() & 1);
    if (p_.matmode == 1) {
        // The upper bound is one past matlast so that the last ID gets a full share; the minimum
        // brings the rare top draw back into range.
        look.matIndex = int32_t(std::min<int64_t>(p_.matlast, CardelRandom::pick(p_.matfirst, int64_t(p_.matlast) + 1,
                                                                                   rng.next())) -
                                1);
    } else if (p_.matmode == 2) {
        look.matIndex = drawFromTable(materialTable_, rng.next());
    } else {
        look.matIndex = p_.matid - 1;
    }
    if (tint_) {
        look.tintFactor = int32_t(CardelRandom::pick(tintmin_, tintmax_, rng.next()));
        const float f = float(CardelRandom::pick(0, 1000, rng.next())) / 1000.0f;
        look.tint = Color(p_.tintcolor1.r + (p_.tintcolor2.r - p_.tintcolor1.r) * f,
                          p_.tintcolor1.g + (p_.tintcolor2.g - p_.tintcolor1.g) * f,
                          p_.tintcolor1.b + (p_.tintcolor2.b - p_.tintcolor1.b) * f);
    }
    float w = p_.width, h = p_.height;
    if (look.matIndex >= 0 && size_t(look.matIndex) < p_.autosize.size() && p_.autosize[size_t(look.matIndex)].hasSize) {
        w = p_.autosize[size_t(look.matIndex)].width;
        h = p_.autosize[size_t(look.matIndex)].height;
    }
    // Random scale comes after autosize, so it also applies to a size taken from the material: 80
    // percent of 20 gives 16.
    if (scale_) {
        w = float(double(sx) / 100.0 * w);
        h = float(double(sz) / 100.0 * h);
    }
    look.width = w;
    look.height = h;
    return look;
}
