// Scattering cardels over a surface: spacing within and between layers,
// maximality, feet on allowed faces on the surface and outside exclusions,
// density, stability under edits and independence of the threads. The
// surface and the rules are checked by the test's own geometry (world faces
// in buckets, distances in double), not by the scatter's.
#include "cardels/scatter/core/ScatterOverSurface.h"
#include "cardels/scatter/core/ScatterProgress.h"
#include "cardels/surf/core/SurfaceAnalysis.h"
#include "cardels/tests/surface_meshes.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Only the address matters: it is handed to the analysis with the mesh, and no test reads the
// value.
const int kSurface = 0;
constexpr double kInf = std::numeric_limits<double>::infinity();

// Smooth hills: a face's slope changes little from one face to the next,
// so the allowed surface comes in pieces larger than the spacings.
float hills(float x, float y) {
    // Heights stay within -33..33 (25 + 8), so altitude limits such as -12 and 18 cut through the
    // hills, not past them.
    return 25.0f * std::sin(x * 0.02f) * std::cos(y * 0.015f) + 8.0f * std::sin(x * 0.05f + y * 0.03f);
}

// A surface and its analysis.
struct Surface {
    Mesh mesh;
    Matrix3 tm;
    // Members are initialised in the order declared, so mesh and tm have to stay above ground: it
    // is built from them, and the constructor's own mesh has been moved from by then.
    SurfaceAnalysis ground;
    Surface(Mesh m, const Matrix3& t)
        : mesh(std::move(m)), tm(t), ground(SurfaceAnalysis::build(&kSurface, &mesh, tm)) {}
    ScatterSurface view() const { return {mesh, tm, ground}; }
};

// Texture coordinates u = x / width, v = y / length of the object.
void addPlanarUvs(Mesh& m, float width, float length) {
    // One texture vertex for each mesh vertex, so a face can use the same three indices for both.
    m.setNumTVerts(m.getNumVerts());
    for (int v = 0; v < m.getNumVerts(); ++v) m.setTVert(v, {m.verts[v].x / width, m.verts[v].y / length, 0});
    m.setNumTVFaces(m.getNumFaces());
    for (int f = 0; f < m.getNumFaces(); ++f) m.tvFace[f].setTVerts(m.faces[f].v[0], m.faces[f].v[1], m.faces[f].v[2]);
}

// The test's own view of the surface: its faces in the world, in buckets.
class Oracle {
public:
    explicit Oracle(const Surface& s) {
        // A mirroring matrix reverses the winding, so the cross product of an upward face's world
        // corners points down. Dividing by a negated length turns it back: n[2] = -5 over -5 gives
        // 1.
        const bool mirrored = s.tm.Determinant() < 0;
        xMin_ = yMin_ = kInf;
        double xMax = -kInf, yMax = -kInf;
        for (const Face& f : s.mesh.faces) {
            Tri t;
            for (int k = 0; k < 3; ++k) {
                const Point3 p = s.mesh.verts[f.v[k]] * s.tm;
                t.p[k][0] = p.x, t.p[k][1] = p.y, t.p[k][2] = p.z;
                xMin_ = std::min(xMin_, double(p.x)), yMin_ = std::min(yMin_, double(p.y));
                xMax = std::max(xMax, double(p.x)), yMax = std::max(yMax, double(p.y));
            }
            double e1[3], e2[3];
            for (int k = 0; k < 3; ++k) e1[k] = t.p[1][k] - t.p[0][k], e2[k] = t.p[2][k] - t.p[0][k];
            double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
            const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) * (mirrored ? -1 : 1);
            t.nz = n[2] / len;
            tris_.push_back(t);
        }
        size_ = 8.0;
        // The extra bucket takes the far edge: an extent of 800 over 8 is 100, which is the index
        // of a 101st column.
        columns_ = int((xMax - xMin_) / size_) + 1, rows_ = int((yMax - yMin_) / size_) + 1;
        buckets_.resize(size_t(columns_) * size_t(rows_));
        // A face goes into each bucket its bounding box touches, so a lookup needs to read only
        // the one bucket its point falls in.
        for (uint32_t f = 0; f < tris_.size(); ++f) {
            const Tri& t = tris_[f];
            const double lx = std::min({t.p[0][0], t.p[1][0], t.p[2][0]}),
                         hx = std::max({t.p[0][0], t.p[1][0], t.p[2][0]});
            const double ly = std::min({t.p[0][1], t.p[1][1], t.p[2][1]}),
                         hy = std::max({t.p[0][1], t.p[1][1], t.p[2][1]});
            for (int r = bucket(ly, rows_, yMin_); r <= bucket(hy, rows_, yMin_); ++r)
                for (int c = bucket(lx, columns_, xMin_); c <= bucket(hx, columns_, xMin_); ++c)
                    buckets_[size_t(r) * size_t(columns_) + size_t(c)].push_back(f);
        }
    }

    // The upward faces whose triangle seen from above holds (x, y), within `room`.
    std::vector<uint32_t> facesAt(double x, double y, double room = 1e-6) const {
        // `room` is measured in barycentric weight, not in distance. Because it is above zero, a
        // point on a shared edge is reported in both faces.
        std::vector<uint32_t> out;
        // Points below the lowest corner would be clamped into the first bucket. Those beyond the
        // far side do go to the last one and are turned down by their weights.
        if (x < xMin_ || y < yMin_) return out;
        const int c = bucket(x, columns_, xMin_), r = bucket(y, rows_, yMin_);
        for (uint32_t f : buckets_[size_t(r) * size_t(columns_) + size_t(c)]) {
            const Tri& t = tris_[f];
            // Written as a negation so that a face without area, whose nz is 0 / 0 and not a
            // number, is skipped too.
            if (!(t.nz > 0)) continue;
            double w[3];
            weights(t, x, y, w);
            if (w[0] >= -room && w[1] >= -room && w[2] >= -room) out.push_back(f);
        }
        return out;
    }
    // The face a point of the ground sees: the highest index holding it, as the analysis picks.
    bool topFace(double x, double y, uint32_t& face) const {
        const std::vector<uint32_t> f = facesAt(x, y);
        if (f.empty()) return false;
        face = *std::max_element(f.begin(), f.end());
        return true;
    }
    // Takes the plane's height from the three corner heights. It works a little outside the
    // triangle as well, which is needed for a foot that rounding has put just over an edge.
    double planeZ(uint32_t f, double x, double y) const {
        double w[3];
        weights(tris_[f], x, y, w);
        return w[0] * tris_[f].p[0][2] + w[1] * tris_[f].p[1][2] + w[2] * tris_[f].p[2][2];
    }
    // The cap keeps acos defined when rounding lifts nz just above 1. An nz of 0.5 gives 60
    // degrees.
    double slopeDegrees(uint32_t f) const { return std::acos(std::min(1.0, tris_[f].nz)) * 180.0 / std::numbers::pi; }

private:
    // Corners are p[corner][axis] in the world; nz is the z of the unit normal, positive for a
    // face that looks up.
    struct Tri {
        double p[3][3];
        double nz;
    };
    // Barycentric weights as seen from above. d is twice the signed area, so either winding gives
    // the same weights. It equals n[2] in the constructor: a face that passed the nz > 0 test in
    // facesAt cannot divide by zero here.
    static void weights(const Tri& t, double x, double y, double w[3]) {
        const double(*p)[3] = t.p;
        const double d = (p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[2][0] - p[0][0]) * (p[1][1] - p[0][1]);
        w[1] = ((x - p[0][0]) * (p[2][1] - p[0][1]) - (p[2][0] - p[0][0]) * (y - p[0][1])) / d;
        w[2] = ((p[1][0] - p[0][0]) * (y - p[0][1]) - (x - p[0][0]) * (p[1][1] - p[0][1])) / d;
        w[0] = 1 - w[1] - w[2];
    }
    int bucket(double v, int count, double origin) const { return std::clamp(int((v - origin) / size_), 0, count - 1); }

    std::vector<Tri> tris_;
    double xMin_, yMin_, size_;
    int columns_, rows_;
    std::vector<std::vector<uint32_t>> buckets_;
};

double segmentDistance(const Point2& a, const Point2& b, double x, double y) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, px = x - a.x, py = y - a.y;
    const double l2 = dx * dx + dy * dy;
    // Clamping t makes the ends count as the nearest points beyond the segment; a segment of no
    // length is treated as its point a.
    const double t = l2 > 0 ? std::clamp((px * dx + py * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(px - t * dx, py - t * dy);
}

// How far (x, y) lies from being excluded: negative inside an exclusion.
double exclusionClearance(const std::vector<ScatterExclusion>& shapes, double x, double y) {
    // With no exclusions the clearance stays infinite, and the test in `allowed` then passes for
    // any margin.
    double clearance = kInf;
    for (const ScatterExclusion& e : shapes) {
        const size_t n = e.points.size();
        double d = kInf;
        // An open line of n points has n - 1 segments; a closed one has n, the last running back
        // to the first point through the modulo.
        for (size_t k = 0; k + 1 < n + (e.closed ? 1 : 0); ++k)
            d = std::min(d, segmentDistance(e.points[k], e.points[(k + 1) % n], x, y));
        if (e.width > 0) {
            // A width turns the outline, open or closed, into a band: 5 units from the middle of a
            // road 16 wide the clearance is 5 - 8 = -3.
            clearance = std::min(clearance, d - e.width / 2);
        } else {
            // Without a width the shape excludes its inside. Each edge that a ray towards +x
            // crosses flips `in`. An edge whose ends lie on the same side of y is passed over, so
            // level edges never reach the division and a corner is not counted twice.
            bool in = false;
            for (size_t k = 0, j = n - 1; k < n; j = k++) {
                const Point2 &a = e.points[j], &b = e.points[k];
                if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y)) in = !in;
            }
            clearance = std::min(clearance, in ? -d : d);
        }
    }
    return clearance;
}

// Whether a layer may stand at (x, y), by `margin` at least (degrees of
// slope, units of altitude and distance; negative to be lenient).
bool allowed(const Oracle& o, const ScatterRules& rules, const ScatterLayer& l, double x, double y, double margin) {
    // The point has to be over an upward face first; slope and height are then taken on that one
    // face, and all limits must hold together.
    uint32_t f;
    if (!o.topFace(x, y, f)) return false;
    const double slope = o.slopeDegrees(f), z = o.planeZ(f, x, y);
    return slope >= l.slope.lo + margin && slope <= l.slope.hi - margin && z >= l.altitude.lo + margin &&
           z <= l.altitude.hi - margin && exclusionClearance(rules.exclusions, x, y) > margin;
}

// The area of the allowed surface within `radius` of (x, y), sampled.
double allowedArea(const Oracle& o, const ScatterRules& rules, const ScatterLayer& l, double x, double y,
                   double radius) {
    // Takes the centres of a 16 x 16 grid over the square around the disc. For a radius of 8 the
    // step is 1, so each allowed sample inside the disc adds one unit of area.
    const int n = 16;
    const double step = 2 * radius / n;
    int in = 0;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            const double dx = -radius + (a + 0.5) * step, dy = -radius + (b + 0.5) * step;
            in += dx * dx + dy * dy <= radius * radius && allowed(o, rules, l, x + dx, y + dy, 0);
        }
    return in * step * step;
}

// Feet in buckets, for the nearest foot to a point.
class Feet {
public:
    // The first pass finds the extent of this layer's feet, which sizes the buckets; the second
    // sorts the feet into them.
    Feet(const std::vector<ScatteredCardel>& cardels, int layer, double size) : size_(size) {
        double xMax = -kInf, yMax = -kInf;
        for (const ScatteredCardel& c : cardels)
            if (c.layer == layer) {
                x0_ = std::min(x0_, double(c.foot.x)), y0_ = std::min(y0_, double(c.foot.y));
                xMax = std::max(xMax, double(c.foot.x)), yMax = std::max(yMax, double(c.foot.y));
            }
        if (xMax < x0_) return;
        columns_ = int((xMax - x0_) / size_) + 1, rows_ = int((yMax - y0_) / size_) + 1;
        buckets_.resize(size_t(columns_) * size_t(rows_));
        for (const ScatteredCardel& c : cardels)
            if (c.layer == layer)
                buckets_[size_t(int((c.foot.y - y0_) / size_)) * size_t(columns_) +
                         size_t(int((c.foot.x - x0_) / size_))]
                    .push_back(c.foot);
    }
    // The nearest foot within `reach` of (x, y), or infinity.
    double nearest(double x, double y, double reach) const {
        double best = kInf;
        // Enough rings of buckets to cover `reach`: 12 over buckets of 8 needs 2.
        const int n = int(std::ceil(reach / size_));
        // Floor, not a plain cast: the point may lie below the lowest foot, where -0.5 has to
        // become -1 and not 0.
        const int c = int(std::floor((x - x0_) / size_)), r = int(std::floor((y - y0_) / size_));
        for (int rr = std::max(r - n, 0); rr <= std::min(r + n, rows_ - 1); ++rr)
            for (int cc = std::max(c - n, 0); cc <= std::min(c + n, columns_ - 1); ++cc)
                for (const Point3& p : buckets_[size_t(rr) * size_t(columns_) + size_t(cc)]) {
                    const double dx = p.x - x, dy = p.y - y;
                    best = std::min(best, dx * dx + dy * dy);
                }
        // Squares are compared throughout and one root is taken at the end. A foot found in a
        // corner bucket but beyond `reach` does not count.
        return best <= reach * reach ? std::sqrt(best) : kInf;
    }

private:
    double size_, x0_ = kInf, y0_ = kInf;
    int columns_ = 0, rows_ = 0;
    std::vector<std::vector<Point3>> buckets_;
};

ScatterResult scatter(const Surface& s, const ScatterRules& rules, int threads = 2) {
    ScatterOptions options;
    options.threads = threads;
    return scatterOverSurface(s.view(), rules, options);
}

// The size ranges are the same for all layers made here; the placement test checks that each
// cardel's width and height fall inside them.
ScatterLayer layer(float spacing, ScatterRange slope, ScatterRange altitude, int matID = 1) {
    ScatterLayer l;
    l.spacing = spacing;
    l.slope = slope;
    l.altitude = altitude;
    l.matID = matID;
    l.width = {2, 4};
    l.height = {5, 9};
    return l;
}

ScatterExclusion road(std::vector<Point2> points, float width) { return {std::move(points), false, width}; }

// The corners lie on the circle. With width 0 the whole inside is excluded; with a width only a
// band along the outline is, so a ring of radius 150 and width 12 leaves the ground within 144 or
// so open.
ScatterExclusion circle(float cx, float cy, float radius, float width) {
    ScatterExclusion e{{}, true, width};
    for (int k = 0; k < 48; ++k) {
        const double a = 2 * std::numbers::pi * k / 48;
        e.points.push_back({cx + radius * float(std::cos(a)), cy + radius * float(std::sin(a))});
    }
    return e;
}

ScatterDensity constantMap(float v) {
    ScatterDensity d;
    d.map = [v](const DensitySample&) { return v; };
    return d;
}

// The determinant is -c*c - s*s = -1: a mirroring without any scaling. Distances and slopes stay
// as they were, while altitudes rise by 7.
Matrix3 turnedMirrored() {
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    return Matrix3({-c, -s, 0}, {-s, c, 0}, {0, 0, 1}, {900, 200, 7});
}

// ------------------------------------------------------------ the rules hold

struct PlacementCase {
    std::string name;
    Matrix3 tm;
    ScatterRules rules;
};

std::vector<PlacementCase> placementCases() {
    std::vector<PlacementCase> cases;
    {
        PlacementCase c{"one layer, slope, altitude, a road and a clearing", Matrix3(), {}};
        c.rules.seed = 7;
        c.rules.layers = {layer(8, {0, 20}, {-12, 18})};
        c.rules.exclusions = {road({{0, 100}, {300, 420}, {800, 500}}, 16), circle(550, 200, 80, 0)};
        cases.push_back(c);
    }
    {
        // Big sparse trees, then bushes among them, on a surface turned and mirrored.
        PlacementCase c{"two layers over a turned, mirrored surface", turnedMirrored(), {}};
        c.rules.seed = 123;
        c.rules.layers = {layer(20, {0, 30}, {-kScatterUnbounded, 20}, 1), layer(7, {3, 35}, {-20, 25}, 2)};
        // A thinned first layer leaves larger openings for the bushes, which have to keep 20 from
        // each tree.
        c.rules.layers[0].density = constantMap(0.5f);
        c.rules.exclusions = {circle(500, 400, 150, 12)};
        cases.push_back(c);
    }
    {
        // A later layer wider than an earlier one keeps its own, larger, spacing from it.
        PlacementCase c{"three layers, the second the widest", Matrix3(), {}};
        c.rules.seed = 99;
        c.rules.layers = {layer(6, {0, 90}, {-kScatterUnbounded, kScatterUnbounded}, 1),
                          layer(15, {0, 25}, {-kScatterUnbounded, kScatterUnbounded}, 2),
                          layer(4, {10, 90}, {-5, kScatterUnbounded}, 3)};
        // At density 1 this layer would leave hardly a spot further than 12, twice its spacing,
        // from a foot, and the second layer, which keeps 15 from it, would have almost nowhere to
        // stand.
        c.rules.layers[0].density = constantMap(0.3f);
        cases.push_back(c);
    }
    return cases;
}

// Each case is scattered once and then checked from both sides: each foot against the rules, and
// the allowed ground against the feet.
TEST(ScatterOverSurface, FeetKeepTheRulesAndLeaveNoGapOfTwiceTheSpacing) {
    for (const PlacementCase& pc : placementCases()) {
        SCOPED_TRACE(pc.name);
        const Surface s(heightField(160, 160, 0, 0, 800, 800, hills), pc.tm);
        const Oracle o(s);
        const ScatterResult r = scatter(s, pc.rules);
        ASSERT_EQ(r.status, ScatterStatus::Done) << r.message;
        const auto& layers = pc.rules.layers;
        std::vector<Feet> feet;
        std::vector<int> counts(layers.size(), 0);
        for (size_t l = 0; l < layers.size(); ++l) feet.emplace_back(r.cardels, int(l), layers[l].spacing);
        for (const ScatteredCardel& c : r.cardels) ++counts[size_t(c.layer)];
        // Guards the checks below, which would pass without proving much if a layer came out
        // nearly empty.
        for (size_t l = 0; l < layers.size(); ++l) EXPECT_GT(counts[l], 50) << "layer " << l;

        int faults = 0;
        for (const ScatteredCardel& c : r.cardels) {
            const ScatterLayer& l = layers[size_t(c.layer)];
            const double x = c.foot.x, y = c.foot.y;
            // Spacing: within the layer, and from earlier layers the larger spacing.
            for (size_t e = 0; e <= size_t(c.layer); ++e) {
                // Between layers the larger spacing counts, whichever layer it belongs to: in the
                // third case layer 1 keeps 15 from layer 0's 6, and layer 2, with 4, also keeps 15
                // from layer 1.
                const double keep = std::max(l.spacing, layers[e].spacing);
                const double near = feet[e].nearest(x, y, keep);
                const bool self = e == size_t(c.layer) && near == 0;
                if (!self && near < keep * (1 - 1e-6))
                    ++faults, ADD_FAILURE() << "feet " << near << " apart, keep " << keep;
            }
            // On an allowed face the analysis would seat it on, at the surface's height there.
            SurfaceAnalysis::Height h;
            ASSERT_TRUE(s.ground.hitAt(c.foot.x, c.foot.y, h));
            // The room is wider than the usual 1e-6 because feet are stored as floats. The face
            // comes from the analysis and not from topFace: on a shared edge the two may settle on
            // different faces with different slopes.
            const std::vector<uint32_t> holding = o.facesAt(x, y, 1e-5);
            const uint32_t face = h.face;
            if (std::find(holding.begin(), holding.end(), face) == holding.end()) {
                ++faults;
                ADD_FAILURE() << "the face under (" << x << ", " << y << ") does not hold it";
                // Height and slope measured against a face that does not hold the foot would only
                // add further failures for the same cause.
                continue;
            }
            EXPECT_NEAR(c.foot.z, o.planeZ(face, x, y), 1e-3);
            const double slope = o.slopeDegrees(face);
            EXPECT_GE(slope, l.slope.lo - 1e-3);
            EXPECT_LE(slope, l.slope.hi + 1e-3);
            // The altitude limits are held exactly by the stored foot, while the slope, worked out
            // anew here in double, gets a small tolerance.
            EXPECT_GE(c.foot.z, l.altitude.lo);
            EXPECT_LE(c.foot.z, l.altitude.hi);
            EXPECT_GT(exclusionClearance(pc.rules.exclusions, x, y), -1e-3);
            EXPECT_EQ(c.matID, l.matID);
            EXPECT_TRUE(c.width >= l.width.lo && c.width <= l.width.hi && c.height >= l.height.lo &&
                        c.height <= l.height.hi);
            EXPECT_TRUE(c.seed >= 0 && c.seed <= 32767 && c.seed == std::floor(c.seed));
            // FAIL leaves the whole test, so a broken scatter does not print a message for
            // thousands of cardels.
            if (faults > 10) FAIL() << "too many faults";
        }

        // Maximal: a point allowed for a layer laid at density 1 has a foot of
        // the layer within twice its spacing, or one of an earlier layer close
        // enough to have kept every candidate near the point away. Candidates
        // are drawn at random: a point counts when the allowed surface within
        // the spacing around it is a cell's area at least (a speck may be missed).
        const double step = 2.5;
        int tested = 0, gaps = 0;
        for (size_t l = 0; l < layers.size(); ++l) {
            // A layer with a density is thinned on purpose, so its gaps prove nothing.
            if (layers[l].density.isSet()) continue;
            const double sl = layers[l].spacing;
            for (double y = s.ground.yMin + 0.37; y < s.ground.yMax; y += step)
                for (double x = s.ground.xMin + 0.61; x < s.ground.xMax; x += step) {
                    // The positive margin drops points right on a limit, where the scatter's
                    // rounding and the test's may disagree.
                    if (!allowed(o, pc.rules, layers[l], x, y, 1e-3)) continue;
                    ++tested;
                    // A candidate within one spacing of the point is turned away by a foot within
                    // one spacing of the candidate, so that foot lies within two of the point. For
                    // an earlier layer the second step is the larger spacing: 7 beside 20 gives 20
                    // + 7 = 27.
                    bool covered = feet[l].nearest(x, y, 2 * sl) < kInf;
                    for (size_t e = 0; e < l && !covered; ++e)
                        covered = feet[e].nearest(x, y, std::max(sl, double(layers[e].spacing)) + sl) < kInf;
                    // The area costs 256 samples, so it is worked out only for points with no foot
                    // near. For a spacing of 8 the threshold is 32, the area of a square whose
                    // diagonal is 8.
                    if (covered || allowedArea(o, pc.rules, layers[l], x, y, sl) < sl * sl / 2) continue;
                    if (++gaps <= 5) ADD_FAILURE() << "layer " << l << ": a gap at (" << x << ", " << y << ")";
                }
        }
        // Without enough tested points, finding no gaps would mean nothing.
        EXPECT_GT(tested, 1000);
        EXPECT_EQ(gaps, 0);
    }
}

// ------------------------------------------------------------------ density

TEST(ScatterOverSurface, DensityOfTwoHalvesThinsTheLayerByTheMap) {
    const float width = 1000, length = 600, spacing = 4;
    Mesh mesh = flatGrid(50, 30, 0, 0, width, length, 3);
    addPlanarUvs(mesh, width, length);
    const Surface s(mesh, Matrix3());
    // Left half 1, right half 0.25.
    ScatterDensity grid;
    // Both rows are alike, so the density changes along x only.
    grid.columns = 64, grid.rows = 2;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 64; ++c) grid.values.push_back(c < 32 ? 1.0f : 0.25f);
    ScatterDensity byUv = grid;
    // The texture coordinates run from 0 to 1 over the same rectangle, so the grid's halves fall
    // on the same ground as before.
    byUv.space = ScatterDensity::Space::Uv;
    ScatterDensity map;
    // Holds `width` by reference, which is sound because the local outlives each scatter that
    // calls the map.
    map.map = [&](const DensitySample& p) { return p.foot.x < width / 2 ? 1.0f : 0.25f; };
    const struct {
        const char* name;
        ScatterDensity density;
    } cases[] = {{"a grid over the ground", grid}, {"a grid by texture coordinates", byUv}, {"a map", map}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScatterRules rules;
        rules.seed = 5;
        rules.layers = {layer(spacing, {0, 90}, {-kScatterUnbounded, kScatterUnbounded})};
        rules.layers[0].density = c.density;
        const ScatterResult r = scatter(s, rules);
        ASSERT_EQ(r.status, ScatterStatus::Done) << r.message;
        // Counts per area away from the middle, where the grid blends the halves.
        const float margin = 2 * width / 64;
        // The margin is two grid columns, 31.25, on each side of 500. The two counted strips are
        // equally wide, so the ratio of their counts is the ratio of the densities.
        double full = 0, quarter = 0;
        for (const ScatteredCardel& k : r.cardels) {
            if (k.foot.x < width / 2 - margin) ++full;
            else if (k.foot.x > width / 2 + margin) ++quarter;
        }
        // With at least 5000 in the full half, about 1250 are expected in the other, and the
        // tolerance of 0.025 leaves room for 125 or more either way.
        ASSERT_GT(full, 5000);
        EXPECT_NEAR(quarter / full, 0.25, 0.025) << full << " and " << quarter;
    }
}

// ---------------------------------------------------------------- stability

// Every cardel field, bit for bit.
using CardelKey = std::tuple<int, float, float, float, float, float, int32_t, float>;
// The edit test reads x and y back by their places 1 and 2, so the order of the fields has to
// stay.
CardelKey keyOf(const ScatteredCardel& c) {
    return {c.layer, c.foot.x, c.foot.y, c.foot.z, c.width, c.height, c.matID, c.seed};
}

// Points of the ground, `step` apart, where a layer of `a` and of `b` differ
// in being allowed: what an edit changed.
std::vector<Point2> changedPoints(const Oracle& o, const Surface& s, const ScatterRules& a, const ScatterRules& b,
                                  double step) {
    std::vector<Point2> out;
    for (double y = s.ground.yMin; y <= s.ground.yMax; y += step)
        for (double x = s.ground.xMin; x <= s.ground.xMax; x += step)
            for (size_t l = 0; l < a.layers.size(); ++l)
                if (allowed(o, a, a.layers[l], x, y, 0) != allowed(o, b, b.layers[l], x, y, 0)) {
                    out.push_back({float(x), float(y)});
                    // One differing layer is enough; going on would list the same point again for
                    // the next one.
                    break;
                }
    return out;
}

TEST(ScatterOverSurface, AnEditMovesNoCardelFarFromIt) {
    const Surface s(heightField(200, 200, 0, 0, 1000, 1000, hills), Matrix3());
    const Oracle o(s);
    ScatterRules base;
    base.layers = {layer(12, {0, 30}, {-kScatterUnbounded, 10}, 1), layer(5, {0, 30}, {-kScatterUnbounded, 10}, 2)};
    base.layers[0].density = constantMap(0.6f);
    // No cardel may come or go further than 6 * 12 = 72 from the nearest changed point.
    const double largest = 12, limit = 6 * largest;

    ScatterRules withRoad = base;
    withRoad.exclusions = {road({{0, 300}, {400, 550}, {1000, 450}}, 10)};
    ScatterRules higher = base;
    // Opens the ground between altitudes 10 and 16 to both layers; nothing allowed before is taken
    // away.
    for (ScatterLayer& l : higher.layers) l.altitude.hi = 16;
    const struct {
        const char* name;
        const ScatterRules& edited;
    } cases[] = {{"a road added", withRoad}, {"the altitude limit raised", higher}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Point2> changed = changedPoints(o, s, base, c.edited, 2.0);
        ASSERT_FALSE(changed.empty());
        std::vector<ScatteredCardel> asFeet;
        // The changed points are dressed up as feet of layer 0, so that Feet can answer how far a
        // cardel is from the nearest change.
        for (const Point2& p : changed) asFeet.push_back({{p.x, p.y, 0}, 0, 0, 1, 0, 0});
        const Feet near(asFeet, 0, 8);
        double reach = 0;
        int far = 0;
        for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            ScatterRules a = base, b = c.edited;
            // Both runs need the same seed; otherwise the draws themselves would differ and hide
            // the effect of the edit.
            a.seed = b.seed = seed;
            const ScatterResult ra = scatter(s, a), rb = scatter(s, b);
            ASSERT_EQ(ra.status, ScatterStatus::Done);
            ASSERT_EQ(rb.status, ScatterStatus::Done);
            std::map<CardelKey, int> seen;  // 1 in a only, 2 in b only, 3 in both
            // The marks are joined as bits, so a cardel found unchanged in both runs ends at 1 | 2
            // = 3.
            for (const ScatteredCardel& k : ra.cardels) seen[keyOf(k)] |= 1;
            for (const ScatteredCardel& k : rb.cardels) seen[keyOf(k)] |= 2;
            for (const auto& [k, where] : seen) {
                // The search stops at twice the limit, 144. Anything beyond comes back as
                // infinity, which still counts as far, and still fails if that cardel changed.
                const double d = near.nearest(std::get<1>(k), std::get<2>(k), 2 * limit);
                if (d > limit) ++far;
                if (where != 3) {
                    reach = std::max(reach, d);
                    EXPECT_LE(d, limit) << "a cardel at (" << std::get<1>(k) << ", " << std::get<2>(k) << ") "
                                        << (where == 1 ? "went" : "came");
                }
            }
        }
        EXPECT_GT(far, 1000);  // cardels far from the edit, all of which stayed
        std::printf("[ reach    ] %s: cardels changed up to %.1f from the edit (%.2f x the largest spacing)\n", c.name,
                    reach, reach / largest);
    }
}

TEST(ScatterOverSurface, TheThreadsChangeNothing) {
    const Surface s(heightField(160, 160, 0, 0, 800, 800, hills), turnedMirrored());
    // The second case has two layers, a density, an exclusion and a mirrored surface, so the
    // comparison covers them together.
    const ScatterRules rules = placementCases()[1].rules;
    const ScatterResult one = scatter(s, rules, 1);
    ASSERT_EQ(one.status, ScatterStatus::Done);
    for (int threads : {2, 3, 8}) {
        const ScatterResult many = scatter(s, rules, threads);
        // The sizes have to agree before the lists are walked by one index. The walk then asks for
        // the same cardels in the same order, not just the same set.
        ASSERT_EQ(many.cardels.size(), one.cardels.size()) << threads;
        for (size_t k = 0; k < one.cardels.size(); ++k)
            ASSERT_EQ(keyOf(many.cardels[k]), keyOf(one.cardels[k])) << threads << " threads, cardel " << k;
    }
}

// ----------------------------------------------------- progress and cancel

class Recorder final : public ScatterProgress {
public:
    explicit Recorder(double stopAt) : stopAt_(stopAt) {}
    void update(double f) override { fractions.push_back(f); }
    // Reads the last reported fraction, so the scatter has to call update at least once before it
    // first asks for cancellation.
    bool cancelled() override { return fractions.back() >= stopAt_; }
    std::vector<double> fractions;

private:
    double stopAt_;
};

TEST(ScatterOverSurface, ProgressRisesToTheEndAndCancelStopsWithNothing) {
    const Surface s(heightField(40, 40, 0, 0, 400, 400, hills), Matrix3());
    ScatterRules rules;
    rules.layers = {layer(10, {0, 90}, {-kScatterUnbounded, kScatterUnbounded}),
                    layer(4, {0, 90}, {-kScatterUnbounded, kScatterUnbounded})};
    // Fractions end at 1, so a stop at 2.0 is never reached and that run goes to the end.
    for (double stopAt : {2.0, 0.5}) {
        Recorder progress(stopAt);
        ScatterOptions options;
        options.progress = &progress;
        const ScatterResult r = scatterOverSurface(s.view(), rules, options);
        ASSERT_GT(progress.fractions.size(), 10u);
        EXPECT_TRUE(std::is_sorted(progress.fractions.begin(), progress.fractions.end()));
        if (stopAt < 1) {
            // Stopped in the second layer, at the first step past half way.
            EXPECT_EQ(r.status, ScatterStatus::Cancelled);
            EXPECT_TRUE(r.cardels.empty());
            // The last fraction recorded is the one that caused the stop or a later one, so this
            // bounds how long the scatter goes on after the cancel.
            EXPECT_LT(progress.fractions.back(), 0.6);
        } else {
            EXPECT_EQ(r.status, ScatterStatus::Done);
            EXPECT_FALSE(r.cardels.empty());
            EXPECT_DOUBLE_EQ(progress.fractions.back(), 1.0);
        }
    }
}

}  // namespace
