/*
 * Checks the mesh that BuildMesh makes from a store of cardels: vertices, faces, texture faces,
 * material ids, selection and layout counts. Most tests fill a store through a small helper, run
 * one build and compare the result with hand-computed numbers. BuildMesh also writes results back
 * into the cardels, such as corners, the mirror flag and the effective material id, so the tests
 * read the store as well as the mesh. The last test builds twice into the same mesh to check how
 * its storage is reused.
 */
#include "cardels/object/core/BuildMesh.h"
#include <gtest/gtest.h>

namespace {

constexpr float kEps = 1e-4f;

// Compares each axis on its own, so a failure names the axis. Failures point at the lines in here
// rather than at the caller, hence the SCOPED_TRACE in the vertex loop of the first test.
void ExpectNear(const Point3& a, const Point3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TCardel Cardel(Point3 pos, float w, float h, float seed = 0) {
    TCardel c;
    c.pos = pos;
    c.width = w;
    c.height = h;
    c.seed = seed;
    return c;
}

// Keeps the store next to the mesh because BuildMesh changes the cardels in it; n is the value
// BuildMesh returned.
struct Built {
    CardelStore store;
    Mesh mesh;
    TCardelsLayout layout;
    int n = 0;
};

// Each call starts from a new store, mesh and generator, so no state passes from one test to
// another.
Built Build(std::vector<TCardel> cardels, BuildParams params = {}) {
    Built b;
    b.store.replaceAll(std::move(cardels));
    CardelRandom rng;
    b.n = BuildMesh(b.store, params, CardelDefaults{}, rng, b.mesh, b.layout);
    return b;
}

TEST(BuildMesh, WorkedExampleOnePlaneOneSegment) {
    Built b = Build({Cardel({0, 0, 0}, 20, 30)});
    const Mesh& m = b.mesh;
    ASSERT_EQ(b.n, 1);
    // Twelve vertices are four for the plane, four for the vertical shadow card and four for the
    // horizontal shadow quad. The counts are asserted, not just expected, since the loops below
    // index up to them.
    ASSERT_EQ(m.getNumVerts(), 12);
    ASSERT_EQ(m.getNumFaces(), 6);
    // With width 20 and the default pivot the plane runs from x = -10 to 10, stored column by
    // column, bottom before top. The shadow card is collapsed onto the plane's bottom edge and the
    // quad onto the foot point, so both have no area.
    const Point3 verts[12] = {{-10, 0, 0}, {-10, 0, 30}, {10, 0, 0}, {10, 0, 30}, {-10, 0, 0}, {-10, 0, 0},
                              {10, 0, 0},  {10, 0, 0},   {0, 0, 0},  {0, 0, 0},   {0, 0, 0},   {0, 0, 0}};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(m.verts[i], verts[i]);
    }
    const DWORD faces[6][3] = {{3, 1, 0}, {0, 2, 3}, {7, 5, 4}, {4, 6, 7}, {10, 9, 8}, {8, 11, 10}};
    // All three parts index the same four texture vertices, so the rows repeat although the vertex
    // indices in faces move on by four.
    const DWORD tv[6][3] = {{3, 1, 0}, {0, 2, 3}, {3, 1, 0}, {0, 2, 3}, {3, 1, 0}, {0, 2, 3}};
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(m.faces[f].v[0], faces[f][0]);
        EXPECT_EQ(m.faces[f].v[1], faces[f][1]);
        EXPECT_EQ(m.faces[f].v[2], faces[f][2]);
        EXPECT_TRUE(m.faces[f].getEdgeVis(0));
        EXPECT_TRUE(m.faces[f].getEdgeVis(1));
        // Edge 2 is the diagonal shared by the two triangles of a cell, for example 0 to 3 in face
        // (3, 1, 0), so only the outline shows.
        EXPECT_FALSE(m.faces[f].getEdgeVis(2));
        EXPECT_EQ(m.faces[f].Hidden(), f >= 2);
        EXPECT_EQ(m.faces[f].getMatID(), 0);
        EXPECT_EQ(m.faces[f].smGroup, 0u);
        EXPECT_EQ(m.tvFace[f], (TVFace{{tv[f][0], tv[f][1], tv[f][2]}}));
    }
    ASSERT_EQ(m.getNumTVerts(), 4);
    const UVVert tverts[4] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.tVerts[i], tverts[i]);

    // The footprint is a square with the cardel's width as its side, here 20, lying flat around
    // the foot point.
    const Point3 corners[4] = {{-10, -10, 0}, {-10, 10, 0}, {10, 10, 0}, {10, -10, 0}};
    const TCardel& c = *b.store.get(0);
    for (int k = 0; k < 4; ++k) ExpectNear(c.corner[k], corners[k]);

    EXPECT_EQ(b.layout.facesPerCardel, 6);
    EXPECT_EQ(b.layout.numCardels, 1);
    EXPECT_EQ(b.layout.planeCount, 1);
    EXPECT_EQ(b.layout.facesPerPlane, 2);
    EXPECT_EQ(b.layout.vshadow, 1);
    EXPECT_EQ(b.layout.hshadow, 1);
    EXPECT_EQ(b.layout.hsoffset, 5);
    EXPECT_EQ(b.layout.hsscale, 80);
}

TEST(BuildMesh, MirroredCardelFlipsPlaneAndShadowCardTexturesButNotTheQuad) {
    BuildParams params;
    params.random.mirror = true;
    // Find a seed whose mirror draw is 1: the second draw after seeding with seed + 123456.
    float seed = 0;
    // The loop has no limit and stops at the first seed whose second draw is odd. BuildMesh must
    // draw in this same order from this same start value, or the mirror assertion below fails.
    for (;; seed += 1) {
        CardelRandom r(uint32_t(seed) + 123456u);
        r.next();
        if (r.next() & 1) break;
    }
    Built b = Build({Cardel({0, 0, 0}, 20, 30, seed)}, params);
    ASSERT_EQ(b.store.get(0)->mirror, 1);
    // Mirroring swaps the left and right texture columns, 0 with 2 and 1 with 3, so (3, 1, 0)
    // becomes (1, 3, 2). The last two rows belong to the horizontal shadow quad and stay
    // unmirrored.
    const DWORD tv[6][3] = {{1, 3, 2}, {2, 0, 1}, {1, 3, 2}, {2, 0, 1}, {3, 1, 0}, {0, 2, 3}};
    for (int f = 0; f < 6; ++f) EXPECT_EQ(b.mesh.tvFace[f], (TVFace{{tv[f][0], tv[f][1], tv[f][2]}})) << f;
}

TEST(BuildMesh, MirrorReflectsTheWholePictureOfATesselatedPlane) {
    BuildParams params;
    params.tesselate = 3;  // S = 4
    params.random.mirror = true;
    float seed = 0;
    for (;; seed += 1) {
        CardelRandom r(uint32_t(seed) + 123456u);
        r.next();
        if (r.next() & 1) break;
    }
    Built b = Build({Cardel({0, 0, 0}, 20, 30, seed)}, params);
    ASSERT_EQ(b.store.get(0)->mirror, 1);
    const Mesh& m = b.mesh;
    // Every face of the first plane: the texture u of each corner equals 1 minus
    // the corner's position across the width (vertex x runs -10..10).
    for (int f = 0; f < 32; ++f)
        for (int k = 0; k < 3; ++k) {
            // A corner at x = -10 must get u = 1, x = 0 gets 0.5 and x = 10 gets 0. Swapping
            // columns only inside each cell would fail here, since the plane is four cells wide.
            float x = m.verts[m.faces[f].v[k]].x;
            float u = m.tVerts[m.tvFace[f].t[k]].x;
            EXPECT_NEAR(u, 1.0f - (x + 10) / 20, 1e-5) << "face " << f;
            float z = m.verts[m.faces[f].v[k]].z;
            EXPECT_NEAR(m.tVerts[m.tvFace[f].t[k]].y, z / 30, 1e-5);
        }
}

TEST(BuildMesh, CountsPerCardelAndTheSharedTextureVertices) {
    // Tesselate 31 gives 32 segments, so a grid has 33 * 33 = 1089 vertices and 32 * 32 * 2 = 2048
    // faces. Two planes and the vertical shadow card take three grids, and the horizontal quad
    // adds 4 vertices and 2 faces: 3271 and 6146.
    struct Case {
        int cardels, tesselate, planes, verts, faces, tverts;
    } cases[] = {
        {0, 0, 1, 12, 6, 4},
        {1, 0, 2, 16, 8, 4},
        {1, 31, 2, 3271, 6146, 1089},
        // What a damaged scene may hold builds the nearest layout.
        {0, -5, 1, 12, 6, 4},
        {1, 40000, 2, 3271, 6146, 1089},
        {1, INT32_MAX, 2, 3271, 6146, 1089},
        {INT32_MAX, 0, 1, 12, 6, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cardels " << c.cardels << " tesselate " << c.tesselate);
        BuildParams params;
        params.cardels = c.cardels;
        params.tesselate = c.tesselate;
        Built b = Build({Cardel({0, 0, 0}, 20, 30), Cardel({5, 5, 0}, 10, 10)}, params);
        EXPECT_EQ(b.mesh.getNumVerts(), 2 * c.verts);
        EXPECT_EQ(b.mesh.getNumFaces(), 2 * c.faces);
        EXPECT_EQ(int(b.mesh.tvFace.size()), 2 * c.faces);
        // Not doubled like the other counts: both cardels use one set of texture vertices, despite
        // their different sizes.
        EXPECT_EQ(b.mesh.getNumTVerts(), c.tverts);
        EXPECT_EQ(b.layout.facesPerCardel, c.faces);
        EXPECT_EQ(b.layout.planeCount, c.planes);
        // Face indices of the second cardel start at its first vertex.
        DWORD lo = ~0u;
        for (int f = c.faces; f < 2 * c.faces; ++f)
            for (DWORD v : b.mesh.faces[f].v) lo = std::min(lo, v);
        EXPECT_EQ(lo, DWORD(c.verts));
    }
}

TEST(BuildMesh, PivotDisplacementMovesPlaneOneAlongItsWidth) {
    // Default rotation: plane 1 runs along +X from x = -o.
    struct Case {
        float pvoffset, firstX, lastX;
    } cases[] = {{0, 0, 20}, {50, -10, 10}, {100, -20, 0}};
    for (const auto& c : cases) {
        BuildParams params;
        // The offset is a percentage of the width: o = 20 * pvoffset / 100, so 50 gives 10 and the
        // plane starts at x = -10.
        params.pvoffset = c.pvoffset;
        Built b = Build({Cardel({0, 0, 0}, 20, 30)}, params);
        ExpectNear(b.mesh.verts[0], {c.firstX, 0, 0});
        ExpectNear(b.mesh.verts[2], {c.lastX, 0, 0});
        // The footprint square stays centred on the foot point.
        ExpectNear(b.store.get(0)->corner[0], {-10, -10, 0});
    }
}

TEST(BuildMesh, SecondPlaneCrossesTheFirstAlongY) {
    BuildParams params;
    // A value of 1 here yields two planes, as 0 yields one.
    params.cardels = 1;
    params.pvoffset = 25;  // o = 5
    Built b = Build({Cardel({1, 2, 3}, 20, 30)}, params);
    const Mesh& m = b.mesh;
    // Plane 2 (vertices 4..7) runs along +Y from pos.y - o to pos.y - o + W.
    ExpectNear(m.verts[4], {1, 2 - 5, 3});
    ExpectNear(m.verts[5], {1, 2 - 5, 33});
    ExpectNear(m.verts[6], {1, 2 + 15, 3});
    // Plane 1 faces -Y, plane 2 faces +X: face normals of the first face of each.
    auto normal = [&](int f) {
        const Face& fc = m.faces[f];
        // The normal follows the winding order: for face (3, 1, 0) the edges (-20, 0, 0) and (-20,
        // 0, -30) cross to -Y.
        return Normalize(CrossProd(m.verts[fc.v[1]] - m.verts[fc.v[0]], m.verts[fc.v[2]] - m.verts[fc.v[0]]));
    };
    ExpectNear(normal(0), {0, -1, 0});
    ExpectNear(normal(2), {1, 0, 0});
    // Shadow geometry stays collapsed: the bounding box is that of the planes.
    Box3 box = m.getBoundingBox();
    ExpectNear(box.pmin, {1 - 5, 2 - 5, 3});
    ExpectNear(box.pmax, {1 + 15, 2 + 15, 33});
}

TEST(BuildMesh, EmptyStoreGetsOneSelectedDefaultCardel) {
    CardelStore store;
    Mesh mesh;
    TCardelsLayout layout;
    CardelRandom rng(1);
    CardelDefaults defaults{7, 9, 3};
    // The added cardel is stored, not just meshed, so the count of the store becomes 1 too.
    ASSERT_EQ(BuildMesh(store, {}, defaults, rng, mesh, layout), 1);
    ASSERT_EQ(store.count(), 1);
    const TCardel& c = *store.get(0);
    EXPECT_EQ(c.pos, Point3(0, 0, 0));
    EXPECT_EQ(c.width, 7);
    EXPECT_EQ(c.height, 9);
    EXPECT_EQ(c.matID, 3);
    EXPECT_EQ(c.selected, 1);
    EXPECT_EQ(c.seed, 41.0f);  // the generator's next value
    // Material ids on faces count from zero, one less than the cardel's matID of 3.
    EXPECT_EQ(mesh.faces[0].getMatID(), 2);
    EXPECT_EQ(mesh.faceSel.NumberSet(), 6);
}

TEST(BuildMesh, FaceSelectionFollowsTheSelectedFlags) {
    std::vector<TCardel> cs(3, Cardel({0, 0, 0}, 20, 30));
    cs[1].selected = 1;
    Built b = Build(cs);
    // Each cardel owns six consecutive faces, so the middle one covers faces 6 to 11.
    for (int f = 0; f < 18; ++f) EXPECT_EQ(b.mesh.faceSel[f], f >= 6 && f < 12) << f;
}

TEST(BuildMesh, MaterialIdsAtTheEndsOfIntStayDefined) {
    std::vector<TCardel> cardels(3, Cardel({0, 0, 0}, 20, 30));
    cardels[0].matID = INT32_MIN;
    cardels[1].matID = INT32_MAX;
    cardels[2].matID = 0;
    Built b = Build(cardels);
    // The effective id is matID - 1, which would overflow a signed int at INT32_MIN, so that value
    // is kept. Zero is not clamped and gives -1.
    EXPECT_EQ(b.store.get(0)->effMatID, INT32_MIN);
    EXPECT_EQ(b.store.get(1)->effMatID, INT32_MAX - 1);
    EXPECT_EQ(b.store.get(2)->effMatID, -1);
}

TEST(BuildMesh, RebuildKeepsStorageAndTakesExactCounts) {
    CardelStore store;
    store.replaceAll(std::vector<TCardel>(100, Cardel({0, 0, 0}, 20, 30)));
    Mesh mesh;
    TCardelsLayout layout;
    CardelRandom rng;
    BuildMesh(store, {}, {}, rng, mesh, layout);
    // These pointers are only compared after the second build. Equal addresses show that building
    // one cardel fewer shrinks the arrays in place without reallocating.
    const Point3* verts = mesh.verts.data();
    const Face* faces = mesh.faces.data();
    store.remove(5);
    BuildMesh(store, {}, {}, rng, mesh, layout);
    EXPECT_EQ(mesh.verts.data(), verts);
    EXPECT_EQ(mesh.faces.data(), faces);
    EXPECT_EQ(mesh.getNumVerts(), 99 * 12);
    EXPECT_EQ(mesh.getNumFaces(), 99 * 6);
    EXPECT_EQ(layout.numCardels, 99);
}

}  // namespace
