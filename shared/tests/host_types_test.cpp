/*
 * Checks the small value types that stand for the host's own: matrices, quaternions, time
 * intervals, boxes, bit arrays and meshes. The tests share no state; each builds its values,
 * applies an operation and compares the result with numbers worked out by hand or with a slower,
 * plainer way to the same result. Points are row vectors, so a product of matrices reads from left
 * to right.
 */
#include "shared/host/BitArray.h"
#include "shared/host/Box3.h"
#include "shared/host/Interval.h"
#include "shared/host/Mesh.h"
#include "shared/host/Quat.h"
#include <gtest/gtest.h>

namespace {

void ExpectNear(const Point3& a, const Point3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Matrix3, RowVectorConventions) {
    const float quarter = 1.5707964f;
    // Rz turns +X towards +Y.
    ExpectNear(Point3(1, 0, 0) * RotateZMatrix(quarter), Point3(0, 1, 0));
    // A*B applies A first: translate then turn differs from turn then translate.
    Matrix3 tr = TransMatrix({10, 0, 0}), rz = RotateZMatrix(quarter);
    // The move takes the origin to (10, 0, 0) and the quarter turn carries it on to (0, 10, 0); in
    // the other order the turn leaves the origin where it is.
    ExpectNear(Point3(0, 0, 0) * (tr * rz), Point3(0, 10, 0));
    ExpectNear(Point3(0, 0, 0) * (rz * tr), Point3(10, 0, 0));
    // Vectors ignore the translation.
    ExpectNear(VectorTransform(tr * rz, {1, 0, 0}), Point3(0, 1, 0));
}

TEST(Matrix3, InverseUndoesAnAffineTransform) {
    Matrix3 m = ScaleMatrix({2, -3, 0.5f}) * RotateXMatrix(0.3f) * RotateZMatrix(1.1f) * TransMatrix({5, -7, 9});
    // One negative factor makes the determinant negative (2 * -3 * 0.5 = -3), and that is the
    // mirroring Parity reports.
    EXPECT_TRUE(m.Parity());
    Point3 p(1.5f, -2.5f, 4);
    ExpectNear(p * m * Inverse(m), p, 1e-4f);
    Matrix3 id = m * Inverse(m);
    for (int r = 0; r < 4; ++r) ExpectNear(id.GetRow(r), Matrix3().GetRow(r), 1e-5f);
    // A singular transform still inverts to finite numbers.
    Matrix3 flat = ScaleMatrix({1, 1, 0});
    Point3 q = Point3(1, 2, 3) * Inverse(flat);
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
}

TEST(Quat, MatrixAgreesWithRotateZ) {
    Matrix3 a;
    QFromAngAxis(0.7f, {0, 0, 1}).MakeMatrix(a);
    Matrix3 b = RotateZMatrix(0.7f);
    for (int r = 0; r < 3; ++r) ExpectNear(a.GetRow(r), b.GetRow(r));
    // The way back is compared as a matrix, since q and -q stand for the same turn.
    Quat back = QuatFromMatrix(b);
    Matrix3 c;
    back.MakeMatrix(c);
    for (int r = 0; r < 3; ++r) ExpectNear(c.GetRow(r), b.GetRow(r));
}

TEST(Interval, ForeverNeverAndIntersection) {
    EXPECT_TRUE(FOREVER.InInterval(0));
    EXPECT_TRUE(FOREVER.InInterval(TIME_PosInfinity));
    EXPECT_FALSE(NEVER.InInterval(0));
    EXPECT_FALSE(NEVER.InInterval(TIME_NegInfinity));
    EXPECT_EQ(Interval(0, 100) & Interval(50, 200), Interval(50, 100));
    EXPECT_TRUE((Interval(0, 10) & Interval(20, 30)).Empty());
    EXPECT_TRUE((FOREVER & NEVER).Empty());
    Interval iv = FOREVER;
    // Both ends belong to an interval, so 5 to 5 still holds one time.
    iv &= Interval(5, 5);
    EXPECT_TRUE(iv.InInterval(5));
    EXPECT_FALSE(iv.InInterval(6));
}

TEST(Box3, TransformKeepsTheBoxOfTheCorners) {
    Box3 b({-1, -1, 0}, {1, 1, 2});
    // After 45 degrees the corners of the 2 by 2 square lie on the axes at distance sqrt(2), so
    // the box around them is wider than the original.
    Box3 t = b * (RotateZMatrix(0.78539819f) * TransMatrix({10, 0, 0}));
    EXPECT_NEAR(t.pmin.x, 10 - std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(t.pmax.y, std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(t.pmax.z, 2, 1e-6);
    EXPECT_TRUE(Box3().IsEmpty());
    EXPECT_TRUE((Box3() * Matrix3()).IsEmpty());
}

TEST(BitArray, RangesAcrossWordsAndResizeKeepsOrClears) {
    BitArray b(200);
    // The second argument is a count, not an end: bits 60 to 134 are set.
    b.SetRange(60, 75);
    EXPECT_EQ(b.NumberSet(), 75);
    EXPECT_FALSE(b[59]);
    EXPECT_TRUE(b[60]);
    EXPECT_TRUE(b[134]);
    EXPECT_FALSE(b[135]);
    // Bits 100 to 134 are cut off and 60 to 99 remain; growing again must not bring the lost ones
    // back.
    b.SetSize(100, true);
    EXPECT_EQ(b.NumberSet(), 40);
    b.SetSize(300, true);
    EXPECT_EQ(b.NumberSet(), 40);
    b.SetAll();
    EXPECT_EQ(b.NumberSet(), 300);
    // Without the keep flag a resize clears, even to the same size.
    b.SetSize(300);
    EXPECT_EQ(b.NumberSet(), 0);
}

TEST(BitArray, MoveBitsDownMatchesBitByBitCopy) {
    struct Case {
        int to, from, count;
    };
    // Aligned and unaligned ends, overlapping and apart, shorter and longer than a word.
    const Case cases[] = {{0, 0, 300}, {0, 1, 299}, {3, 70, 5}, {10, 74, 130}, {64, 128, 64}, {5, 300, 190},
                          {0, 63, 2}, {100, 101, 199}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to << " <- " << c.from << " x " << c.count);
        BitArray b(500), want(500);
        for (int i = 0; i < 500; ++i)
            if ((i * 7 + i / 3) % 5 < 2) b.Set(i);
        // b stays untouched until want is complete, so each copied bit is an original one even
        // where the ranges overlap, as in 0 <- 1 x 299.
        want = b;
        for (int k = 0; k < c.count; ++k) want.Set(c.to + k, bool(b[c.from + k]));
        b.MoveBitsDown(c.to, c.from, c.count);
        EXPECT_TRUE(b == want);
    }
}

TEST(Mesh, DeleteVertSetDropsFacesThatUseThemAndRenumbers) {
    Mesh m;
    m.setNumVerts(6);
    for (int i = 0; i < 6; ++i) m.verts[i] = Point3(float(i), 0, 0);
    m.setNumFaces(3);
    m.setNumTVFaces(3);
    m.faces[0].setVerts(0, 1, 2);
    m.faces[1].setVerts(2, 3, 4);
    m.faces[2].setVerts(3, 4, 5);
    for (int f = 0; f < 3; ++f) m.tvFace[f].setTVerts(f, f, f);
    m.faces[2].setMatID(7);
    m.faceSel.Set(2);
    BitArray del(6);
    del.Set(1);
    // Only face 0 uses vertex 1, so faces 1 and 2 move down one place together with their
    // material, selection and texture faces. Vertex indices above 1 drop by one, while texture
    // indices keep their values.
    m.DeleteVertSet(del);
    ASSERT_EQ(m.getNumVerts(), 5);
    ASSERT_EQ(m.getNumFaces(), 2);
    EXPECT_EQ(m.faces[0].v[0], 1u);  // old vertex 2
    EXPECT_EQ(m.faces[1].getMatID(), 7);
    EXPECT_EQ(m.tvFace[1].t[0], 2u);
    EXPECT_TRUE(m.faceSel[1]);
    EXPECT_FALSE(m.faceSel[0]);
    EXPECT_EQ(m.verts[1].x, 2.0f);
}

}  // namespace
