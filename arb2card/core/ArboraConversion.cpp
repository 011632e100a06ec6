/*
 * Maps Arbora settings and trees to their Cardels counterparts by value, without calling the host.
 * convertSettings runs first, and its result feeds cardelFromTree for each tree.
 */
#include "ArboraConversion.h"
#include <algorithm>
#include <cmath>

namespace {
// NaN fails v == v and gives 0, since clamp would let it through to lround. Halves round away from
// zero, so 10.5 gives 11.
int WholePercent(float v) {
    if (!(v == v)) return 0;
    return int(std::lround(std::clamp(v, 0.0f, 100.0f)));
}
}  // namespace

CardelsSettings convertSettings(const ArboraSettings& a) {
    CardelsSettings c;
    c.defaultWidth = a.width;
    c.defaultHeight = a.height;
    c.defaultMatID = a.matid;
    c.cardels = a.planes == 1 ? 1 : 0;
    c.pvoffset = 50.0f;
    c.tesselate = 0;
    c.autosize = a.autosize != 0;
    c.autoscale = a.autoscale;
    c.rotmax = a.rotmax;
    c.rotmin = a.rotmin;
    c.scalexmax = a.scalexmax;
    c.scalexmin = a.scalexmin;
    c.scalezmax = a.scalezmax;
    c.scalezmin = a.scalezmin;
    c.scalelock = a.scalelock != 0;
    c.seed = a.seed;
    // Equal limits mean no variation, whatever their value: 30..30 leaves the switch off, though
    // both limits are still copied.
    c.rotate_apply = a.rotmax != a.rotmin;
    c.scale_apply = a.scalexmax != a.scalexmin || a.scalezmax != a.scalezmin;
    c.material_apply = a.matmode == 1 || a.matmode == 2;
    // Modes 1 and 2 both switch the random material on; mattype tells them apart as 0 and 1.
    c.mattype = a.matmode == 2 ? 1 : 0;
    c.matn1 = a.matfirst;
    c.matn2 = a.matlast;
    c.matpid = a.matpid;
    c.matprob = a.matprob;
    c.mirror = a.mirror != 0;
    c.tintmin = WholePercent(a.tintmin);
    c.tintmax = WholePercent(a.tintmax);
    c.tintcolor1 = a.tintcolor1;
    c.tintcolor2 = a.tintcolor2;
    c.width = a.width;
    c.height = a.height;
    c.matID = a.matid;
    return c;
}

TCardel cardelFromTree(const Point3& pos, int seed, const CardelsSettings& c) {
    TCardel cardel;
    cardel.pos = pos;
    // With a random rotation the random range carries the quarter turn.
    cardel.rotation = c.rotate_apply ? 0.0f : TCardel::kDefaultRotation;
    cardel.width = c.width;
    cardel.height = c.height;
    cardel.matID = c.matID;
    cardel.seed = float(seed);
    cardel.selected = 0;
    return cardel;
}
