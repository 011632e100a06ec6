// Seating a Cardels mesh on a surface: the pivot sample point, the lift of
// whole cardels through the object's transform, and cardels off the surface.
#include "cardels/object/core/BuildMesh.h"
#include "cardels/surf/core/SeatCardels.h"
#include "cardels/surf/core/SurfaceAnalysis.h"
#include "cardels/tests/recorded_errors.h"
#include "cardels/tests/surface_meshes.h"
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

const int kSurface = 0;

TEST(CardelSamplePoint, LiesOnTheLowerEdgeAtThePivotDisplacement) {
    const Point3 a(10, 20, 5), b(40, 60, 9);  // 50 long in xy
    const struct {
        float pvoffset;
        Point2 expected;
    } cases[] = {{0, {10, 20}}, {100, {40, 60}}, {50, {25, 40}}, {25, {17.5f, 30}}};
    for (const auto& c : cases) {
        const Point2 q = cardelSamplePoint(a, b, c.pvoffset);
        EXPECT_NEAR(q.x, c.expected.x, 1e-4) << c.pvoffset;
        EXPECT_NEAR(q.y, c.expected.y, 1e-4) << c.pvoffset;
    }
    // Corners on top of each other: the corner itself, whatever the displacement.
    const Point2 q = cardelSamplePoint(a, a, 0);
    EXPECT_EQ(q.x, a.x);
    EXPECT_EQ(q.y, a.y);
    // Corners only apart in height: the edge has no direction seen from above.
    const Point2 r = cardelSamplePoint(a, Point3(10, 20, 50), 100);
    EXPECT_FLOAT_EQ(r.x, 10);
    EXPECT_FLOAT_EQ(r.y, 20);
}

// A Cardels mesh built by the object's own builder.
struct Cardels {
    CardelStore store;
    Mesh mesh;
    TCardelsLayout layout;
    CardelMeshLayout grid;
    float pvoffset = 50;
};

Cardels Build(const std::vector<Point3>& feet, int tesselate, float pvoffset, bool twoPlanes = false) {
    Cardels c;
    std::vector<TCardel> records;
    for (size_t i = 0; i < feet.size(); ++i) {
        TCardel r;
        r.pos = feet[i];
        r.width = 20;
        r.height = 30;
        r.seed = float(i * 97 % 300);
        records.push_back(r);
    }
    c.store.replaceAll(std::move(records));
    BuildParams p;
    p.cardels = twoPlanes ? 1 : 0;
    p.tesselate = tesselate;
    p.pvoffset = pvoffset;
    p.random.rotate_apply = true;  // every cardel faces its own way
    CardelRandom rng;
    BuildMesh(c.store, p, CardelDefaults{}, rng, c.mesh, c.layout);
    c.grid = CardelMeshLayout::FromParams(p.cardels, tesselate);
    c.pvoffset = pvoffset;
    return c;
}

// Seats a whole mesh, which is never an internal error.
int Seat(Cardels& c, const Matrix3& tm, const SurfaceAnalysis& surface) {
    RecordedErrors errors;
    const int moved = seatCardels(c.mesh.verts.data(), c.mesh.verts.size(), c.mesh.getNumFaces(), c.grid, c.pvoffset,
                                  tm, surface, errors);
    EXPECT_TRUE(errors.reports.empty());
    return moved;
}

// A slope rising along x and y, 400 x 400 around the origin.
float Slope(float x, float y) { return 0.5f * x - 0.25f * y + 3.0f; }
const Mesh& SlopeMesh() {
    static const Mesh m = heightField(8, 8, -200, -200, 400, 400, Slope);
    return m;
}

TEST(SeatCardels, EveryCardelRestsOnTheSurfaceAtItsOwnPivotWholeAndUpright) {
    const SurfaceAnalysis slope = SurfaceAnalysis::build(&kSurface, &SlopeMesh(), Matrix3());
    const std::vector<Point3> feet = {{0, 0, 0}, {-120, 80, 7}, {150, -60, -20}, {33, 140, 0}};
    for (float pvoffset : {0.0f, 37.0f, 100.0f})
        for (bool twoPlanes : {false, true}) {
            Cardels c = Build(feet, 2, pvoffset, twoPlanes);
            const Mesh before = c.mesh;
            ASSERT_EQ(Seat(c, Matrix3(), slope), 4);
            const int64_t V = c.grid.verticesPerCardel();
            for (size_t k = 0; k < feet.size(); ++k) {
                // The pivot is the cardel's foot point; it ends on the slope.
                const float lift = Slope(feet[k].x, feet[k].y) - feet[k].z;
                for (int64_t i = k * V; i < int64_t(k + 1) * V; ++i) {
                    EXPECT_EQ(c.mesh.verts[i].x, before.verts[i].x);
                    EXPECT_EQ(c.mesh.verts[i].y, before.verts[i].y);
                    EXPECT_NEAR(c.mesh.verts[i].z - before.verts[i].z, lift, 1e-3)
                        << "cardel " << k << " vertex " << i - k * V << " pvoffset " << pvoffset;
                }
            }
            EXPECT_EQ(c.mesh.faces, before.faces);
        }
}

TEST(SeatCardels, CardelsWithoutSurfaceUnderThemStay) {
    const SurfaceAnalysis slope = SurfaceAnalysis::build(&kSurface, &SlopeMesh(), Matrix3());
    Cardels c = Build({{0, 0, 0}, {500, 0, 0}, {0, -201, 0}, {199, 199, 0}}, 0, 50);
    const Mesh before = c.mesh;
    EXPECT_EQ(Seat(c, Matrix3(), slope), 2);
    const int64_t V = c.grid.verticesPerCardel();
    for (int k : {1, 2})
        for (int64_t i = k * V; i < (k + 1) * V; ++i) EXPECT_EQ(c.mesh.verts[i], before.verts[i]) << k;
    EXPECT_NEAR(c.mesh.verts[3 * V].z - before.verts[3 * V].z, Slope(199, 199), 1e-3);

    // An empty analysis moves nothing.
    Cardels d = Build({{0, 0, 0}}, 0, 50);
    EXPECT_EQ(Seat(d, Matrix3(), SurfaceAnalysis::build(&kSurface, nullptr, Matrix3())), 0);
}

// The object's transform places the cardels in the world; the lift is
// worked out there and brought back into object space.
TEST(SeatCardels, LiftsThroughTheObjectsTransform) {
    const SurfaceAnalysis slope = SurfaceAnalysis::build(&kSurface, &SlopeMesh(), Matrix3());
    const struct {
        const char* what;
        Matrix3 tm;
    } cases[] = {
        {"raised", TransMatrix({0, 0, 4})},
        {"turned and moved", RotateZMatrix(std::numbers::pi_v<float> / 3) * TransMatrix({30, -10, 2})},
        {"stretched upwards", ScaleMatrix({1, 1, 2}) * TransMatrix({0, 0, -5})},
        {"mirrored", ScaleMatrix({-1, 1, 1})},
    };
    const std::vector<Point3> feet = {{0, 0, 0}, {60, 40, 10}, {-80, 20, -3}};
    for (const auto& c : cases) {
        Cardels cardels = Build(feet, 1, 50);
        const Mesh before = cardels.mesh;
        ASSERT_EQ(Seat(cardels, c.tm, slope), 3) << c.what;
        const int64_t V = cardels.grid.verticesPerCardel();
        for (size_t k = 0; k < feet.size(); ++k) {
            // The pivot's world height change is what the slope asks for at
            // the pivot's world position.
            const Point3 a = before.verts[k * V] * c.tm,
                         b = before.verts[k * V + cardels.grid.secondLowerCorner()] * c.tm;
            const Point2 q = cardelSamplePoint(a, b, 50);
            const float wanted = Slope(q.x, q.y) - (a.z + b.z) / 2;
            const Point3 moved =
                VectorTransform(c.tm, Point3(0, 0, cardels.mesh.verts[k * V].z - before.verts[k * V].z));
            EXPECT_NEAR(moved.z, wanted, 2e-3) << c.what << " cardel " << k;
            for (int64_t i = k * V; i < int64_t(k + 1) * V; ++i)
                EXPECT_FLOAT_EQ(cardels.mesh.verts[i].z - before.verts[i].z,
                                cardels.mesh.verts[k * V].z - before.verts[k * V].z);
        }
    }
}

TEST(SeatCardels, AMeshShorterThanItsFacesSayIsAnInternalError) {
    const SurfaceAnalysis slope = SurfaceAnalysis::build(&kSurface, &SlopeMesh(), Matrix3());
    Cardels c = Build({{0, 0, 0}, {10, 10, 0}}, 0, 50);
    const int64_t V = c.grid.verticesPerCardel();
    std::vector<Point3> verts(c.mesh.verts.begin(), c.mesh.verts.begin() + V + 3);
    RecordedErrors errors;
    EXPECT_EQ(seatCardels(verts.data(), verts.size(), c.mesh.getNumFaces(), c.grid, 50, Matrix3(), slope, errors), 1);
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_NE(errors.reports[0].find("SeatCardels.cpp:"), std::string::npos) << errors.reports[0];
    EXPECT_NEAR(verts[0].z, 3, 1e-4);
    EXPECT_EQ(verts[V].z, c.mesh.verts[V].z) << "the cardel cut short stays";
}

}  // namespace
