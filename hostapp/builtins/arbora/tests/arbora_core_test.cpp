// The Arbora object's core without a host: the scatter, the trees' looks,
// the camera limit and facing, and the mesh laid out as a cardel's.
#include "hostapp/builtins/arbora/core/ArboraLooks.h"
#include "hostapp/builtins/arbora/core/ArboraMesh.h"
#include "hostapp/builtins/arbora/core/ArboraScatter.h"
#include "hostapp/builtins/arbora/core/ArboraView.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265f;

TEST(ArboraScatter, TreesStayInTheirAreaAndInTheirPlaces) {
    const ScatterArea area{200, 300.0f, 100.0f, 7};
    const auto trees = scatterTrees(area);
    ASSERT_EQ(trees.size(), 200u);
    for (const ScatteredTree& t : trees) {
        EXPECT_LE(std::fabs(t.pos.x), 150.0f);
        EXPECT_LE(std::fabs(t.pos.y), 50.0f);
        EXPECT_EQ(t.pos.z, 0.0f);
        EXPECT_GE(t.seed, 0);
        EXPECT_LE(t.seed, 32767);
    }
    // A larger count keeps the first trees; another seed moves them.
    const auto more = scatterTrees({300, 300.0f, 100.0f, 7});
    for (size_t i = 0; i < trees.size(); ++i) {
        EXPECT_EQ(more[i].pos, trees[i].pos);
        EXPECT_EQ(more[i].seed, trees[i].seed);
    }
    EXPECT_NE(scatterTrees({1, 300.0f, 100.0f, 8})[0].pos, trees[0].pos);
    EXPECT_TRUE(scatterTrees({0, 300.0f, 100.0f, 7}).empty());
    EXPECT_TRUE(scatterTrees({-3, 300.0f, 100.0f, 7}).empty());
}

TEST(ArboraLooks, EqualLimitsVaryNothing) {
    TreeLookParams p;
    p.width = 20;
    p.height = 30;
    p.rotmin = p.rotmax = 45;
    p.scalexmin = p.scalexmax = 150;  // equal limits: no scale at all
    p.scalezmin = p.scalezmax = 150;
    p.matid = 3;
    const TreeLooks looks(p);
    EXPECT_FALSE(looks.rotates());
    EXPECT_FALSE(looks.scales());
    for (int seed : {0, 1, 32767}) {
        const TreeLook l = looks.draw(seed);
        EXPECT_EQ(l.angle, 1.5707964f);
        EXPECT_EQ(l.width, 20.0f);
        EXPECT_EQ(l.height, 30.0f);
        EXPECT_EQ(l.matIndex, 2);
        EXPECT_FALSE(l.mirror);
        EXPECT_EQ(l.tintFactor, 0);
    }
}

TEST(ArboraLooks, DrawsInTheCardelsObjectsOrder) {
    // Seeded with 0 + 123456: 9977 (discarded), 22818, 10150, 16017, ...
    TreeLookParams p;
    p.seed = 123456;
    p.rotmin = 0;
    p.rotmax = 359;
    TreeLook l = TreeLooks(p).draw(0);
    EXPECT_FLOAT_EQ(l.angle, 5.933f);  // pick(1570, 7836, 22818) / 1000
    // Scale takes the next draws: x from 10150, z from 16017.
    p.scalexmin = 50;
    p.scalexmax = 150;
    p.scalezmin = 100;
    p.scalezmax = 200;
    l = TreeLooks(p).draw(0);
    EXPECT_EQ(l.width, float(double(50 + (10150 * 100) / 32767) / 100.0 * 20));
    EXPECT_EQ(l.height, float(double(100 + (16017 * 100) / 32767) / 100.0 * 30));
    // Locked, the height follows the width's percent with one draw fewer.
    p.scalelock = true;
    l = TreeLooks(p).draw(0);
    EXPECT_EQ(l.height / 30.0f, l.width / 20.0f);
}

TEST(ArboraLooks, MaterialModes) {
    TreeLookParams p;
    p.matmode = 1;
    p.matfirst = 5;  // taken as 2..5
    p.matlast = 2;
    bool seen[4] = {};
    for (int s = 0; s < 200; ++s) {
        const int m = TreeLooks(p).draw(s).matIndex;
        ASSERT_GE(m, 1);
        ASSERT_LE(m, 4);
        seen[m - 1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
    // Custom IDs 50/50: only the first two IDs are drawn.
    p.matmode = 2;
    p.matpid = {7, 9, 1, 1, 1, 1};
    p.matprob = {50, 50, 0, 0, 0, 0};
    for (int s = 0; s < 100; ++s) {
        const int m = TreeLooks(p).draw(s).matIndex;
        EXPECT_TRUE(m == 6 || m == 8) << m;
    }
    // All weights 0 split the table evenly rather than dividing by nothing.
    p.matprob = {0, 0, 0, 0, 0, 0};
    EXPECT_GE(TreeLooks(p).draw(3).matIndex, 0);
}

TEST(ArboraLooks, TintAndAutosize) {
    const struct {
        float in;
        int32_t percent;
    } cases[] = {{0, 0}, {49.5f, 50}, {49.4f, 49}, {-3, 0}, {250, 100}, {NAN, 0}};
    for (const auto& c : cases) EXPECT_EQ(tintPercent(c.in), c.percent) << c.in;

    TreeLookParams p;
    p.tintmin = 80;
    p.tintmax = 20;  // swapped
    p.tintcolor1 = Color(1, 0, 0);
    p.tintcolor2 = Color(0, 0, 1);
    p.autosize = {{false, 0, 0}, {true, 40, 60}};
    p.matid = 2;
    const TreeLook l = TreeLooks(p).draw(11);
    EXPECT_GE(l.tintFactor, 20);
    EXPECT_LE(l.tintFactor, 80);
    EXPECT_FLOAT_EQ(l.tint.r + l.tint.b, 1.0f);
    EXPECT_EQ(l.width, 40.0f);  // material index 1 has a size
    p.matid = 1;
    EXPECT_EQ(TreeLooks(p).draw(11).width, 20.0f);
}

TEST(ArboraView, TheCameraSeesAWidenedWedge) {
    // A camera at the origin looking down world +Y (its -Z), 90 degrees wide.
    Matrix3 tm = RotateXMatrix(kPi / 2);
    TreeCamera cam;
    cam.toCamera = Inverse(tm);
    cam.fov = kPi / 2;
    cam.expansion = 0;
    cam.farDist = 1000;
    const struct {
        Point3 p;
        float halfWidth, expansion, backOffset;
        bool seen;
    } cases[] = {
        {{0, 100, 0}, 0, 0, 0, true},
        {{0, -100, 0}, 0, 0, 0, false},      // behind
        {{0, 1001, 0}, 0, 0, 0, false},      // beyond the far distance
        {{110, 100, 0}, 0, 0, 0, false},     // beside the view
        {{110, 100, 0}, 0, 15, 0, true},     // widened by 15 %
        {{105, 100, 0}, 10, 0, 0, true},     // reaching into it
        {{0, -10, 0}, 0, 0, 20, true},       // the apex moved back behind it
        {{0, 100, 500}, 0, 0, 0, true},      // height is not looked at
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << " " << c.p.y << " expansion " << c.expansion);
        cam.expansion = c.expansion;
        cam.backOffset = c.backOffset;
        EXPECT_EQ(treeInView(cam, c.p, c.halfWidth), c.seen);
    }
}

TEST(ArboraView, FacingTurnsTheFrontToTheTarget) {
    const struct {
        Point3 target;
        float angle;
    } cases[] = {
        {{0, -10, 0}, kPi / 2},   // the default angle faces -Y
        {{10, 0, 5}, 0},          // +X; height does not count
        {{0, 10, 0}, -kPi / 2},
        {{0, 0, 10}, 0.25f},      // straight above: the fallback
    };
    for (const auto& c : cases) {
        const float a = angleFacing({0, 0, 0}, c.target, 0.25f);
        EXPECT_NEAR(a, c.angle, 1e-6f);
        if (c.target.x != 0 || c.target.y != 0) {
            // The first plane's front, (cos a, -sin a), points at the target.
            const Point3 d = Normalize(Point3(c.target.x, c.target.y, 0));
            EXPECT_NEAR(std::cos(a), d.x, 1e-6f);
            EXPECT_NEAR(-std::sin(a), d.y, 1e-6f);
        }
    }
}

TEST(ArboraMesh, ATreeIsLaidOutAsACardel) {
    // The worked example of a cardel: 20 x 30 at the origin, default angle.
    Mesh m;
    buildArboraMesh({{{0, 0, 0}, 20, 30, 1.5707964f, 3, false}}, 1, m);
    ASSERT_EQ(m.getNumVerts(), 12);
    ASSERT_EQ(m.getNumFaces(), 6);
    ASSERT_EQ(m.getNumTVerts(), 4);
    const Point3 verts[12] = {{-10, 0, 0}, {-10, 0, 30}, {10, 0, 0},  {10, 0, 30}, {-10, 0, 0}, {-10, 0, 0},
                              {10, 0, 0},  {10, 0, 0},   {0, 0, 0},   {0, 0, 0},   {0, 0, 0},   {0, 0, 0}};
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(m.verts[size_t(i)].x, verts[i].x, 1e-4f) << i;
        EXPECT_NEAR(m.verts[size_t(i)].y, verts[i].y, 1e-4f) << i;
        EXPECT_NEAR(m.verts[size_t(i)].z, verts[i].z, 1e-4f) << i;
    }
    const DWORD faces[6][3] = {{3, 1, 0}, {0, 2, 3}, {7, 5, 4}, {4, 6, 7}, {10, 9, 8}, {8, 11, 10}};
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(m.faces[size_t(f)].v[0], faces[f][0]);
        EXPECT_EQ(m.faces[size_t(f)].v[1], faces[f][1]);
        EXPECT_EQ(m.faces[size_t(f)].v[2], faces[f][2]);
        EXPECT_EQ(m.faces[size_t(f)].Hidden(), f >= 2);
        EXPECT_EQ(m.faces[size_t(f)].getMatID(), 3);
        EXPECT_TRUE(m.faces[size_t(f)].getEdgeVis(0) && m.faces[size_t(f)].getEdgeVis(1));
        EXPECT_FALSE(m.faces[size_t(f)].getEdgeVis(2));
    }
    EXPECT_EQ(m.tvFace[0], (TVFace{{3, 1, 0}}));
    EXPECT_EQ(m.tvFace[1], (TVFace{{0, 2, 3}}));
    EXPECT_EQ(m.tvFace[4], (TVFace{{3, 1, 0}}));

    // Mirrored: the planes' picture flips, the quad's does not.
    buildArboraMesh({{{0, 0, 0}, 20, 30, 1.5707964f, 0, true}}, 1, m);
    EXPECT_EQ(m.tvFace[0], (TVFace{{1, 3, 2}}));
    EXPECT_EQ(m.tvFace[1], (TVFace{{2, 0, 1}}));
    EXPECT_EQ(m.tvFace[4], (TVFace{{3, 1, 0}}));
}

TEST(ArboraMesh, TwoCrossedPlanesPerTree) {
    Mesh m;
    buildArboraMesh({{{0, 0, 0}, 20, 30}, {{100, 0, 0}, 20, 30}}, 2, m);
    EXPECT_EQ(m.getNumVerts(), 2 * 16);
    EXPECT_EQ(m.getNumFaces(), 2 * 8);
    // The second tree's crossing plane stands on its foot, across the first.
    const Point3 a = m.verts[16 + 4], b = m.verts[16 + 6];
    EXPECT_NEAR(a.x, 100, 1e-4f);
    EXPECT_NEAR(b.x, 100, 1e-4f);
    EXPECT_NEAR(std::fabs(a.y - b.y), 20, 1e-4f);
    buildArboraMesh({}, 2, m);
    EXPECT_EQ(m.getNumVerts(), 0);
    EXPECT_EQ(m.getNumFaces(), 0);
}
}  // namespace
