#include "CreationTools.h"
#include "shared/CardelRandom.h"
#include <cmath>

std::vector<float> evenlySpacedFractions(float length, float spacing) {
    std::vector<float> u{0.0f};
    if (!(length > 0.0f) || !(spacing > 0.0f)) return u;
    const float step = spacing / length;
    // Each fraction is k steps from the start rather than a running sum, so
    // a long line gathers no rounding drift.
    for (long k = 1;; ++k) {
        const float f = float(double(k) * double(step));
        if (!(f < 1.0f)) break;
        u.push_back(f);
    }
    return u;
}

double evenlySpacedCount(float length, float spacing) {
    if (!(length > 0.0f) || !(spacing > 0.0f)) return 1.0;
    const double step = double(spacing / length);
    // k steps stay below 1 for k < 1/step; close to the bound the float
    // rounding decides, so count those the way the fractions are made.
    double n = std::floor(1.0 / step);
    if (n > 2.0 * kMaxToolCardels) return n + 1.0;
    while (n >= 1.0 && !(float(n * step) < 1.0f)) n -= 1.0;
    while (float((n + 1.0) * step) < 1.0f) n += 1.0;
    return n + 1.0;
}

TCardel attachedCardel(const TCardel& c, const Matrix3& q, float widthRatio, float heightRatio) {
    TCardel a = c;
    a.pos = c.pos * q;
    a.width = c.width * widthRatio;
    a.height = c.height * heightRatio;
    return a;
}

void appendSelectedCardels(CardelStore& store, const std::vector<Point3>& points, const CardelDefaults& d,
                           CardelRandom& rng) {
    for (const Point3& p : points) {
        TCardel c = makeCardel(p, d.width, d.height, d.matID, rng);
        c.selected = 1;
        store.append(c);
    }
}

std::vector<TCardel> selectedCardels(const CardelStore& store) {
    std::vector<TCardel> out;
    for (const TCardel& c : store)
        if (c.selected) out.push_back(c);
    return out;
}
