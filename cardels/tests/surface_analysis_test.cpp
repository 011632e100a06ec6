#include "cardels/surf/core/SurfaceAnalysis.h"
#include "cardels/surf/core/SurfaceProgress.h"
#include "cardels/surf/core/WaitCursor.h"
#include "cardels/tests/surface_meshes.h"
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

const int kSurface = 0;  // the key the analyses are built for

SurfaceAnalysis analyse(const Mesh& mesh, const Matrix3& tm = Matrix3()) {
    return SurfaceAnalysis::build(&kSurface, &mesh, tm);
}

// A mesh of the given corners and faces.
Mesh meshOf(std::vector<Point3> verts, std::vector<std::array<DWORD, 3>> faces) {
    Mesh m;
    m.verts = std::move(verts);
    m.setNumFaces(int(faces.size()));
    for (size_t i = 0; i < faces.size(); ++i) m.faces[i].setVerts(faces[i][0], faces[i][1], faces[i][2]);
    return m;
}

// Appends `b`'s faces after `a`'s, so that they get the higher indices.
Mesh joined(const Mesh& a, const Mesh& b) {
    Mesh m = a;
    const DWORD base = DWORD(a.getNumVerts());
    m.verts.insert(m.verts.end(), b.verts.begin(), b.verts.end());
    m.setNumFaces(a.getNumFaces() + b.getNumFaces());
    for (int i = 0; i < b.getNumFaces(); ++i) {
        const DWORD* v = b.faces[i].v;
        m.faces[a.getNumFaces() + i].setVerts(base + v[0], base + v[1], base + v[2]);
    }
    return m;
}

// The same faces wound the other way round.
Mesh flipped(Mesh m) {
    for (Face& f : m.faces) std::swap(f.v[1], f.v[2]);
    return m;
}

// Every face listed in any cell, as often as it is listed.
std::vector<uint32_t> listedFaces(const SurfaceAnalysis& a) {
    std::vector<uint32_t> faces;
    for (int r = 0; r < a.rows; ++r)
        for (int c = 0; c < a.columns; ++c)
            for (uint32_t f : a.cellFaces(c, r)) faces.push_back(f);
    return faces;
}

struct Hit {
    bool found = false;
    float z = NAN;
    Point3 normal{NAN, NAN, NAN};
    uint32_t face = 0;
};

// What heightAt answers, and the face hitAt names with the same height.
Hit lookup(const SurfaceAnalysis& a, float x, float y) {
    Hit h;
    h.found = a.heightAt(x, y, h.z, h.normal);
    SurfaceAnalysis::Height one{};
    EXPECT_EQ(a.hitAt(x, y, one), h.found);
    if (h.found) {
        EXPECT_EQ(one.z, h.z);
        h.face = one.face;
    }
    return h;
}

void expectHit(const Hit& h, float z, const Point3& normal) {
    ASSERT_TRUE(h.found);
    EXPECT_NEAR(h.z, z, 1e-5f);
    EXPECT_NEAR(h.normal.x, normal.x, 1e-6f);
    EXPECT_NEAR(h.normal.y, normal.y, 1e-6f);
    EXPECT_NEAR(h.normal.z, normal.z, 1e-6f);
}

// ---------------------------------------------------------------- grid size

struct GridCase {
    std::string name;
    Mesh mesh;
    Matrix3 tm;
    int columns, rows;
    float xMin, yMin, xMax, yMax;
};

TEST(SurfaceAnalysis, GridSizeAndWorldRectangle) {
    const Matrix3 turned = RotateZMatrix(std::numbers::pi_v<float> / 2) * TransMatrix({5, 0, 0});
    const GridCase cases[] = {
        {"2x2 quads on the ground", flatGrid(2, 2, 0, 0, 20, 20, 0), {}, 2, 2, 0, 0, 20, 20},
        {"aspect 4, 800 faces", flatGrid(20, 20, 0, 0, 400, 100, 3), {}, 40, 10, 0, 0, 400, 100},
        {"aspect 4 turned by 90 degrees", flatGrid(20, 20, 0, 0, 400, 100, 3), turned, 10, 40, -95, 0, 5, 400},
        {"placed by the transform", flatGrid(2, 2, 0, 0, 20, 20, 0), TransMatrix({100, -50, 7}), 2, 2, 100, -50, 120,
         -30},
        // A long strip: the square root rounds to no rows, which becomes one.
        {"one row of a very long strip", flatGrid(10, 1, 0, 0, 10000, 1, 0), {}, 10, 1, 0, 0, 10000, 1},
    };
    for (const GridCase& gc : cases) {
        SCOPED_TRACE(gc.name);
        const SurfaceAnalysis a = analyse(gc.mesh, gc.tm);
        EXPECT_EQ(a.columns, gc.columns);
        EXPECT_EQ(a.rows, gc.rows);
        EXPECT_NEAR(a.xMin, gc.xMin, 1e-3f);
        EXPECT_NEAR(a.yMin, gc.yMin, 1e-3f);
        EXPECT_NEAR(a.xMax, gc.xMax, 1e-3f);
        EXPECT_NEAR(a.yMax, gc.yMax, 1e-3f);
        EXPECT_FLOAT_EQ(a.xScale, float(gc.columns) / (a.xMax - a.xMin));
        EXPECT_FLOAT_EQ(a.yScale, float(gc.rows) / (a.yMax - a.yMin));
        EXPECT_EQ(a.surface, &kSurface);
    }
}

// The world rectangle holds the transformed corners of the mesh's box, not
// just its vertices: a square turned by 45 degrees spans its box's diagonal.
TEST(SurfaceAnalysis, WorldRectangleIsTheTransformedBox) {
    const Mesh square = flatGrid(2, 2, -10, -10, 20, 20, 0);
    const SurfaceAnalysis a = analyse(square, RotateZMatrix(std::numbers::pi_v<float> / 4));
    const float r = 10 * std::numbers::sqrt2_v<float>;
    EXPECT_NEAR(a.xMin, -r, 1e-4f);
    EXPECT_NEAR(a.xMax, r, 1e-4f);
    EXPECT_NEAR(a.yMin, -r, 1e-4f);
    EXPECT_NEAR(a.yMax, r, 1e-4f);
    // Inside the rectangle but beside the turned square: a miss.
    EXPECT_FALSE(lookup(a, r - 0.5f, r - 0.5f).found);
    expectHit(lookup(a, r - 0.5f, 0), 0, {0, 0, 1});
}

// Every listed face sits in the cell of each point it covers, and lists run
// from the highest face index down.
TEST(SurfaceAnalysis, CellListsCoverFacesHighestIndexFirst) {
    const Mesh hills = heightField(30, 17, -40, 10, 250, 90, bumps);
    const SurfaceAnalysis a = analyse(hills, RotateZMatrix(0.3f));
    size_t entries = 0;
    for (int r = 0; r < a.rows; ++r)
        for (int c = 0; c < a.columns; ++c) {
            const std::vector<uint32_t> list = a.cellFaces(c, r);
            entries += list.size();
            for (size_t k = 1; k < list.size(); ++k) ASSERT_GT(list[k - 1], list[k]);
        }
    EXPECT_EQ(entries, a.listedCount());
    EXPECT_GT(a.tailCount(), 0u) << "no list longer than its head block: the tails go untested";
    PointSampler rng(3);
    for (int n = 0; n < 2000; ++n) {
        const Hit h = lookup(a, rng.uniform(a.xMin, a.xMax), rng.uniform(a.yMin, a.yMax));
        if (h.found) {
            ASSERT_GT(h.normal.z, 0);
        }
    }
}

// The three ways an analysis keeps its faces, on one terrain: as a height
// field (quads lining up with the cells), as lists of copies (the same,
// height field not allowed) and as lists of indices (turned).
enum class Form { HeightField, Copies, Indices };

SurfaceAnalysis analyseAs(Form form, const Mesh& mesh, const Matrix3& placed) {
    const Matrix3 tm = form == Form::Indices ? placed * RotateZMatrix(0.3f) : placed;
    SurfaceAnalysis a = SurfaceAnalysis::build(&kSurface, &mesh, tm, nullptr, form == Form::HeightField);
    EXPECT_EQ(a.isHeightField(), form == Form::HeightField);
    EXPECT_EQ(a.listsHoldCopies(), form == Form::Copies);
    return a;
}

// Points anywhere over and around the rectangle, and on every cell boundary.
std::vector<Point2> pointsOver(const SurfaceAnalysis& a, int count) {
    std::vector<Point2> points;
    PointSampler rng(4);
    for (int n = 0; n < count; ++n)
        points.push_back({rng.uniform(a.xMin - 10, a.xMax + 10), rng.uniform(a.yMin - 10, a.yMax + 10)});
    for (int c = 0; c <= a.columns; ++c) points.push_back({a.xMin + float(c) / a.xScale, rng.uniform(a.yMin, a.yMax)});
    for (int r = 0; r <= a.rows; ++r) points.push_back({rng.uniform(a.xMin, a.xMax), a.yMin + float(r) / a.yScale});
    return points;
}

// A height field answers, bit for bit, what its lists would, whatever the
// placement that keeps its quads lined up with the cells.
TEST(SurfaceAnalysis, HeightFieldAnswersAsItsListsWould) {
    const Mesh hills = heightField(40, 30, -100, -75, 200, 150, bumps);
    for (const Matrix3& placed : {Matrix3(), TransMatrix({1234.5f, -77, 3}), ScaleMatrix({-1, 1, 0.5f}),
                                  ScaleMatrix({3, 3, 1}) * TransMatrix({0.1f, 0.2f, 0})}) {
        SCOPED_TRACE(::testing::Message() << "placed at " << placed.GetTrans().x << ", scaled " << placed.GetRow(0).x);
        const SurfaceAnalysis field = analyseAs(Form::HeightField, hills, placed);
        const SurfaceAnalysis lists = analyseAs(Form::Copies, hills, placed);
        for (int r = 0; r < field.rows; ++r)
            for (int c = 0; c < field.columns; ++c) ASSERT_EQ(field.cellFaces(c, r), lists.cellFaces(c, r));
        int hits = 0;
        for (const Point2& p : pointsOver(field, 5000)) {
            const Hit a = lookup(field, p.x, p.y), b = lookup(lists, p.x, p.y);
            ASSERT_EQ(a.found, b.found) << p.x << ", " << p.y;
            if (!a.found) continue;
            ++hits;
            ASSERT_EQ(a.z, b.z) << p.x << ", " << p.y;
            ASSERT_EQ(a.normal, b.normal) << p.x << ", " << p.y;
        }
        EXPECT_GT(hits, 3000);
    }
}

// Meshes that look like height fields but are not one stay in lists.
TEST(SurfaceAnalysis, NearlyHeightFieldsStayInLists) {
    Mesh moved = flatGrid(4, 4, 0, 0, 8, 8, 0);
    moved.verts[7].x += 0.25f;  // a corner off its grid line
    Mesh cliff = flatGrid(4, 4, 0, 0, 8, 8, 0);
    cliff.verts.push_back({cliff.verts[12].x, cliff.verts[12].y, 5});  // two heights at one crossing
    cliff.faces[20].v[0] = DWORD(cliff.verts.size() - 1);
    for (const Mesh* m : {&moved, &cliff}) {
        const SurfaceAnalysis a = analyse(*m);
        EXPECT_FALSE(a.isHeightField());
        EXPECT_TRUE(a.hasCells());
    }
    const SurfaceAnalysis c = analyse(cliff);
    const Point3& high = cliff.verts.back();
    float z;
    Point3 n;
    ASSERT_TRUE(c.heightAt(high.x + 0.5f, high.y + 0.01f, z, n));
    EXPECT_GT(z, 0.0f) << "the face rising to the cliff's top answers";
}

// Many points at once give what one at a time gives, in every form, inside,
// outside and on cell boundaries, and the face they come from.
TEST(SurfaceAnalysis, HeightsAtManyPointsMatchOneByOne) {
    const Mesh hills = heightField(40, 40, -100, -100, 200, 200, bumps);
    for (Form form : {Form::HeightField, Form::Copies, Form::Indices}) {
        const SurfaceAnalysis a = analyseAs(form, hills, Matrix3());
        const std::vector<Point2> points = pointsOver(a, 3000);
        std::vector<SurfaceAnalysis::Height> heights(points.size());
        a.heightsAt(points.data(), points.size(), heights.data());
        for (size_t i = 0; i < points.size(); ++i) {
            const Hit h = lookup(a, points[i].x, points[i].y);
            ASSERT_EQ(heights[i].found, h.found) << i;
            if (h.found) {
                ASSERT_EQ(heights[i].z, h.z) << i;
                ASSERT_EQ(heights[i].normal, h.normal) << i;
                ASSERT_EQ(heights[i].face, h.face) << i;
                if (form == Form::Indices) continue;  // turned
                // The face answered is one of the quad under the point (5 x 5, two faces each).
                const uint32_t quad = heights[i].face / 2;
                ASSERT_NEAR(points[i].x, -100 + 5 * (float(quad % 40) + 0.5f), 2.5f + 1e-3f) << i;
                ASSERT_NEAR(points[i].y, -100 + 5 * (float(quad / 40) + 0.5f), 2.5f + 1e-3f) << i;
            }
        }
    }
    SurfaceAnalysis::Height none{};
    const SurfaceAnalysis empty = analyse(Mesh());
    const Point2 p{0, 0};
    empty.heightsAt(&p, 1, &none);
    EXPECT_FALSE(none.found);
}

// ---------------------------------------------------------------- lookups

struct LookupCase {
    std::string name;
    float x, y;
    bool found;
};

// The bounds belong to the rectangle, and a point within 0.00001 of a cell
// of xMax or yMax is answered from the last column or row. Points on xMax or
// yMax themselves lie on the far edges of the faces there, which, like every
// edge, belong to the face on their +x (or +y) side: there is none, so they miss.
TEST(SurfaceAnalysis, FlatSquareLookupsOnAndOutsideTheRectangle) {
    const SurfaceAnalysis a = analyse(flatGrid(2, 2, 0, 0, 20, 20, 4.5f));
    ASSERT_EQ(a.columns, 2);
    ASSERT_EQ(a.rows, 2);
    const float inside = std::nextafter(20.0f, 0.0f), beyond = std::nextafter(20.0f, 100.0f);
    const float before = std::nextafter(0.0f, -1.0f);
    const LookupCase cases[] = {
        {"inside", 3, 17, true},
        {"on a cell boundary", 10, 10, true},
        {"on xMin", 0, 5, true},
        {"on yMin", 5, 0, true},
        {"on the near corner", 0, 0, true},
        {"just inside xMax, from the last column", inside, 5, true},
        {"just inside yMax, from the last row", 5, inside, true},
        {"just inside the far corner", inside, inside, true},
        {"on xMax", 20, 5, false},
        {"on yMax", 5, 20, false},
        {"on the far corner", 20, 20, false},
        {"just beyond xMax", beyond, 5, false},
        {"just beyond yMax", 5, beyond, false},
        {"just below xMin", before, 5, false},
        {"just below yMin", 5, before, false},
        {"far away", -300, 700, false},
        {"not a number", NAN, 5, false},
    };
    for (const LookupCase& lc : cases) {
        SCOPED_TRACE(lc.name);
        const Hit h = lookup(a, lc.x, lc.y);
        ASSERT_EQ(h.found, lc.found);
        if (lc.found) expectHit(h, 4.5f, {0, 0, 1});
    }
}

// Two upward faces share the edge from (0,0) to `corner`; the one on the
// +x side is tilted (normal with x < 0), the other flat. Points on the edge
// belong to the tilted one whichever face comes first.
TEST(SurfaceAnalysis, PointOnASharedSlantedEdgeBelongsToTheFaceOnItsPlusXSide) {
    struct EdgeCase {
        std::string name;
        Point3 corner;  // the edge's upper end, on the ground
        float x, y;     // a point exactly on the edge
    };
    const EdgeCase cases[] = {
        {"diagonal", {1, 1, 0}, 0.25f, 0.25f},
        {"shallow", {3, 1, 0}, 1.5f, 0.5f},
        {"steep", {1, 4, 0}, 0.25f, 1.0f},
    };
    for (const EdgeCase& ec : cases) {
        for (bool plusSideFirst : {true, false}) {
            SCOPED_TRACE(ec.name + (plusSideFirst ? ", +x face first" : ", +x face last"));
            const Point3 o{0, 0, 0}, c = ec.corner;
            // The +x face rises towards +x, beyond the edge.
            const Mesh plusSide = meshOf({o, {c.x + 1, 0, c.x + 1}, c}, {{0, 1, 2}});
            const Mesh minusSide = meshOf({o, c, {0, c.y, 0}}, {{0, 1, 2}});
            const SurfaceAnalysis a =
                analyse(plusSideFirst ? joined(plusSide, minusSide) : joined(minusSide, plusSide));
            const Hit h = lookup(a, ec.x, ec.y);
            ASSERT_TRUE(h.found);
            EXPECT_NEAR(h.z, 0, 1e-5f);
            EXPECT_LT(h.normal.x, -0.1f) << "the flat face on the -x side answered";
        }
    }
}

// Two squares over the same ground, cut into quads of different sizes, so
// that near cell boundaries the faces holding a point sit in different
// cells; whichever comes later in the mesh answers everywhere.
TEST(SurfaceAnalysis, WhereFacesOverlapTheHighestIndexWins) {
    const Mesh low = flatGrid(3, 3, 0, 0, 10, 10, 1), high = flatGrid(2, 2, 0, 0, 10, 10, 2);
    const SurfaceAnalysis highLast = analyse(joined(low, high)), lowLast = analyse(joined(high, low));
    ASSERT_EQ(highLast.rows, 4);  // cell boundaries at y = 2.5, 5, 7.5
    for (auto [x, y] :
         {std::pair{3.0f, 7.0f}, {4.0f, 5.0f}, {5.0f, 5.0f}, {7.0f, 2.5f}, {10.0f / 3, 7.5f}, {0.0f, 0.0f}}) {
        SCOPED_TRACE(::testing::Message() << x << ", " << y);
        expectHit(lookup(highLast, x, y), 2, {0, 0, 1});
        expectHit(lookup(lowLast, x, y), 1, {0, 0, 1});
    }
}

TEST(SurfaceAnalysis, FacesLookingDownAreNeverHit) {
    const Mesh ground = flatGrid(2, 2, 0, 0, 10, 10, 0);
    const Mesh ceiling = flipped(flatGrid(2, 2, 0, 0, 10, 10, 8));
    // The ceiling has the higher indices and would win if it were listed.
    expectHit(lookup(analyse(joined(ground, ceiling)), 4, 6), 0, {0, 0, 1});
    EXPECT_FALSE(lookup(analyse(ceiling), 4, 6).found);
    EXPECT_EQ(analyse(ceiling).listedCount(), 0u);
}

TEST(SurfaceAnalysis, ClosedBoxIsHitOnlyOnItsTop) {
    // The unit box scaled to 4 x 6 x 3, faces wound outwards; the bottom comes last.
    const Mesh box = meshOf({{0, 0, 0}, {4, 0, 0}, {4, 6, 0}, {0, 6, 0}, {0, 0, 3}, {4, 0, 3}, {4, 6, 3}, {0, 6, 3}},
                            {{4, 5, 6},
                             {4, 6, 7},  // top
                             {0, 1, 5},
                             {0, 5, 4},  // front (-y)
                             {1, 2, 6},
                             {1, 6, 5},  // right (+x)
                             {2, 3, 7},
                             {2, 7, 6},  // back (+y)
                             {3, 0, 4},
                             {3, 4, 7},  // left (-x)
                             {0, 2, 1},
                             {0, 3, 2}});  // bottom
    for (const Matrix3& tm : {Matrix3(), TransMatrix({-2, 5, 1})}) {
        const SurfaceAnalysis a = analyse(box, tm);
        const Point3 t = tm.GetTrans();
        for (auto [x, y] : {std::pair{1.0f, 1.0f}, {3.5f, 5.5f}, {2.0f, 3.0f}, {0.0f, 0.0f}, {3.999f, 5.999f}})
            expectHit(lookup(a, x + t.x, y + t.y), 3 + t.z, {0, 0, 1});
        for (uint32_t f : listedFaces(a)) EXPECT_LT(f, 2u) << "only the top is listed";
    }
}

TEST(SurfaceAnalysis, MirroringTransformKeepsUpwardNormalsUp) {
    const Mesh ground = flatGrid(2, 2, 0, 0, 10, 10, 0);
    struct MirrorCase {
        std::string name;
        Matrix3 tm;
        float z;  // the ground's height in the world
    };
    const MirrorCase cases[] = {
        {"mirrored in x", ScaleMatrix({-1, 1, 1}), 0},
        {"mirrored in y and lifted", ScaleMatrix({1, -2, 1}) * TransMatrix({0, 0, 5}), 5},
        {"mirrored and turned", ScaleMatrix({-1, 1, 1}) * RotateZMatrix(0.5f), 0},
    };
    for (const MirrorCase& mc : cases) {
        SCOPED_TRACE(mc.name);
        ASSERT_LT(mc.tm.Determinant(), 0);
        const SurfaceAnalysis a = analyse(ground, mc.tm);
        for (auto [x, y] : {std::pair{3.0f, 4.0f}, {7.0f, 1.0f}, {0.5f, 9.5f}}) {
            const Point3 p = Point3(x, y, 0) * mc.tm;
            expectHit(lookup(a, p.x, p.y), mc.z, {0, 0, 1});
        }
    }
    // Mirrored in z the ground turns upside down and looks down.
    EXPECT_FALSE(lookup(analyse(ground, ScaleMatrix({1, 1, -1})), 3, 4).found);
}

TEST(SurfaceAnalysis, SlopedFacesGiveThePlaneHeightAndTheirNormal) {
    // z = 0.5 x + 0.25 y + 2
    const Mesh slope = heightField(4, 4, 0, 0, 8, 8, [](float x, float y) { return 0.5f * x + 0.25f * y + 2; });
    const SurfaceAnalysis a = analyse(slope);
    const Point3 n = Normalize({-0.5f, -0.25f, 1});
    for (auto [x, y] : {std::pair{1.3f, 6.1f}, {7.9f, 0.2f}, {4.0f, 4.0f}})
        expectHit(lookup(a, x, y), 0.5f * x + 0.25f * y + 2, n);
}

TEST(SurfaceTriangle, PlaneThroughTheCornersFacingTheWayTheyWind) {
    const Point3 p0{1, 2, 3}, p1{4, 2, 5}, p2{1, 7, 4};
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "not mirrored");
        const SurfaceTriangle t = surfaceTriangle(p0, p1, p2, mirrored);
        const Point3 expected = Normalize(CrossProd(p1 - p0, p2 - p0)) * (mirrored ? -1.0f : 1.0f);
        EXPECT_NEAR(t.normal.x, expected.x, 1e-6f);
        EXPECT_NEAR(t.normal.y, expected.y, 1e-6f);
        EXPECT_NEAR(t.normal.z, expected.z, 1e-6f);
        for (const Point3& p : {p0, p1, p2}) EXPECT_NEAR(DotProd(t.normal, p) + t.d, 0, 1e-5f);
    }
    // Without area the normal is zero, not a non-number.
    const SurfaceTriangle flat = surfaceTriangle(p0, p0, p1, false);
    EXPECT_EQ(flat.normal, Point3());
    EXPECT_EQ(flat.d, 0.0f);
}

// ---------------------------------------------------------------- cases without an answer

TEST(SurfaceAnalysis, SurfacesWithoutAHeightMissEverywhere) {
    struct MissCase {
        std::string name;
        Mesh mesh;
        bool cells;
    };
    const Point3 a{0, 0, 0}, b{10, 0, 0}, c{10, 0, 10}, d{0, 0, 10};
    const MissCase cases[] = {
        {"no faces", Mesh(), false},
        {"a wall on a vertical plane (no extent in y)", meshOf({a, b, c, d}, {{0, 1, 2}, {0, 2, 3}}), false},
        {"faces on a vertical line", meshOf({{1, 1, 0}, {1, 1, 5}, {1, 1, 9}}, {{0, 1, 2}, {2, 1, 0}}), false},
        {"a single face (half = 0)", meshOf({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {{0, 1, 2}}), false},
        {"faces naming missing vertices", meshOf({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {{0, 1, 7}, {0, 9, 2}}), true},
        {"faces without area",
         meshOf({{0, 0, 0}, {10, 10, 0}, {5, 5, 0}, {0, 10, 0}}, {{0, 1, 2}, {2, 1, 0}, {3, 3, 3}}), true},
    };
    for (const MissCase& mc : cases) {
        SCOPED_TRACE(mc.name);
        const SurfaceAnalysis an = analyse(mc.mesh);
        EXPECT_EQ(an.hasCells(), mc.cells);
        for (float x : {0.0f, 1.0f, 2.5f, 5.0f, 10.0f})
            for (float y : {0.0f, 1.0f, 2.5f, 5.0f, 10.0f}) EXPECT_FALSE(lookup(an, x, y).found) << x << "," << y;
    }
    EXPECT_FALSE(SurfaceAnalysis::build(&kSurface, nullptr, Matrix3()).hasCells());
}

// A wall standing exactly upright on the ground has no height to give; the
// ground under the line it stands on answers even though the wall comes later.
TEST(SurfaceAnalysis, UprightFacesAreSkipped) {
    const Mesh ground = flatGrid(4, 4, 0, 0, 8, 8, 1);
    const Mesh wall = meshOf({{2, 2, 0}, {6, 6, 0}, {6, 6, 9}, {2, 2, 9}}, {{0, 1, 2}, {0, 2, 3}});
    const SurfaceAnalysis a = analyse(joined(ground, wall));
    for (float t : {2.0f, 3.0f, 4.5f, 6.0f}) expectHit(lookup(a, t, t), 1, {0, 0, 1});
    for (uint32_t f : listedFaces(a)) EXPECT_LT(f, 32u) << "the wall is listed";
}

// ---------------------------------------------------------------- progress and cursor

struct RecordedProgress : SurfaceProgress {
    std::vector<std::string> calls;
    void start(const char* title) override { calls.push_back(std::string("start ") + title); }
    void update(int percent) override { calls.push_back(std::to_string(percent)); }
    void end() override { calls.push_back("end"); }
};

// Logs "wait" when shown and "restored" when the cursor it replaced comes back.
class RecordedCursor final : public WaitCursor {
public:
    void* show() override {
        calls.push_back("wait");
        return &calls;
    }
    void restore(void* previous) override { calls.push_back(previous == &calls ? "restored" : "lost"); }
    std::vector<std::string> calls;
};

TEST(SurfaceAnalysis, ShowsProgressAndTheWaitCursor) {
    RecordedProgress progress;
    RecordedCursor cursor;
    // 8 faces, looked at twice: step i of 16 is i * 100 div 16 percent.
    const Mesh square = flatGrid(2, 2, 0, 0, 20, 20, 0);
    SurfaceAnalysis::build(&kSurface, &square, Matrix3(), {&progress, &cursor});
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"start Analyzing surface...", "6", "12", "18", "25", "31", "37",
                                                        "43", "50", "56", "62", "68", "75", "81", "87", "93", "end"}));
    EXPECT_EQ(cursor.calls, (std::vector<std::string>{"wait", "restored"}));

    // An empty surface shows the cursor but no progress.
    progress.calls.clear();
    cursor.calls.clear();
    const Mesh none;
    SurfaceAnalysis::build(&kSurface, &none, Matrix3(), {&progress, &cursor});
    EXPECT_TRUE(progress.calls.empty());
    EXPECT_EQ(cursor.calls, (std::vector<std::string>{"wait", "restored"}));

    // Many faces: each percentage once, rising, none past 99; progress alone
    // shows no cursor.
    progress.calls.clear();
    cursor.calls.clear();
    const Mesh large = flatGrid(100, 37, 0, 0, 50, 50, 0);
    SurfaceAnalysis::build(&kSurface, &large, Matrix3(), &progress);
    ASSERT_EQ(progress.calls.size(), 101u);
    for (int p = 1; p <= 99; ++p) EXPECT_EQ(progress.calls[size_t(p)], std::to_string(p));
    EXPECT_TRUE(cursor.calls.empty());
}

}  // namespace
