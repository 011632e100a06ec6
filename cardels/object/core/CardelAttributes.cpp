/*
 * Normalises the build's options once, so that EvaluateCardel can work out each cardel without
 * sorting ranges or stepping the generator draw by draw. The caller's parameters stay unchanged,
 * since the work is done on copies inside the result.
 */
#include "CardelAttributes.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

PreparedAttributes prepareAttributes(const RandomParams& params, const AutoSizeParams& autosize) {
    PreparedAttributes prep;
    RandomParams& p = prep.p;
    p = params;

    if (p.matn1 > p.matn2) std::swap(p.matn1, p.matn2);
    if (p.material_apply && p.mattype == 1) prep.materialTable = materialTable(p.matpid, p.matprob);

    prep.tint = !(p.tintmin == 0 && p.tintmax == 0);
    if (prep.tint && p.tintmin > p.tintmax) std::swap(p.tintmin, p.tintmax);

    if (p.rotate_apply) {
        // The range is turned by 90 degrees and stored as whole thousandths of a radian: 0 to 359
        // degrees becomes 90 to 449, then 1570 to 7836.
        float lo = float(p.rotmin) + 90.0f, hi = float(p.rotmax) + 90.0f;
        if (lo > hi) std::swap(lo, hi);
        lo *= 0.017453292f;
        hi *= 0.017453292f;
        prep.rotL = truncateToInt(lo * 1000.0f);
        prep.rotH = truncateToInt(hi * 1000.0f);
    }

    if (p.scale_apply) {
        if (p.scalexmin > p.scalexmax) std::swap(p.scalexmin, p.scalexmax);
        if (p.scalezmin > p.scalezmax) std::swap(p.scalezmin, p.scalezmax);
    }

    // The draws in the order a cardel makes them; the first one is discarded.
    int k = 1;
    // An option that is off takes no place, so later draws move up: with only rotation and mirror
    // on they land at 2 and 3. Reordering these lines changes the look of existing seeds.
    if (p.rotate_apply) prep.rotDraw = DrawStep::at(++k);
    if (p.scale_apply) {
        prep.scaleXDraw = DrawStep::at(++k);
        if (!p.scalelock) prep.scaleZDraw = DrawStep::at(++k);
    }
    if (p.mirror) prep.mirrorDraw = DrawStep::at(++k);
    if (p.material_apply) prep.materialDraw = DrawStep::at(++k);
    if (prep.tint) {
        prep.tintDraw = DrawStep::at(++k);
        prep.tintColorDraw = DrawStep::at(++k);
    }
    prep.lastDraw = DrawStep::at(k);

    if (autosize.autosize && !autosize.slots.empty()) {
        float a = autosize.autoscale / 100.0f;
        prep.autosizeList = autosize.slots;
        for (AutoSizeSlot& s : prep.autosizeList) {
            s.width *= a;
            s.height *= a;
        }
        prep.autosize = true;
    }
    return prep;
}
