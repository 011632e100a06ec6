// The host's built-in shapes as plug-ins meet them (a node's world state is
// a ShapeObject that hands out polylines) and as scripts make and check them.
#include "hostapp/tests/HostFixture.h"
#include "shared/host/Shape.h"

namespace {
using Shapes = HostTest;

// Gives null when there is no such node, when it evaluates to no object, or when that object is
// not a shape. The cast is made only after IsShapeObject has answered yes.
ShapeObject* ShapeOf(const char* node) {
    INode* n = GetCOREInterface()->GetINodeByName(node);
    Object* o = n ? n->EvalWorldState(0).obj : nullptr;
    return o && o->IsShapeObject() ? static_cast<ShapeObject*>(o) : nullptr;
}

TEST_F(Shapes, LineOfTwoSplinesGivesItsPolylinesWithItsOwnSteps) {
    // One step puts one point between neighbouring knots. The open line of 2 knots gets 2 + 1 = 3
    // points; the closed square has 4 sides and gets 4 + 4 = 8. Reading the splines back must
    // still give the 4 knots, not the stepped points.
    ASSERT_EQ(Run(R"(
        local l = host.create("Line")
        host.splines(l, {{points = {{0, 0, 0}, {100, 0, 0}}},
                         {points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, closed = true}})
        l.object.steps = 1
        local ps = host.polyShape(l)
        assert(#ps == 2 and #ps[1].points == 3 and not ps[1].closed and ps[1].length == 100)
        assert(#ps[2].points == 8 and ps[2].closed and ps[2].length == 40)
        local s = host.splines(l)
        assert(#s == 2 and s[2].closed and #s[2].points == 4 and s[2].points[3][2] == 10)
    )"), "");
    ShapeObject* shape = ShapeOf("Line01");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->SuperClassID(), SHAPE_CLASS_ID);
    EXPECT_FALSE(shape->IsRenderable());
    EXPECT_EQ(shape->GetSteps(0), 1);
    PolyShape ps;
    shape->MakePolyShape(0, ps);
    ASSERT_EQ(ps.NumLines(), 2);
    EXPECT_FLOAT_EQ(ps.Line(0).CurveLength(), 100);
    EXPECT_EQ(ps.Line(0).PointAtFraction(0.25f), Point3(25, 0, 0));
    // The square is 40 long, so the fraction 0.875 lies at 35. That is 5 along the last side,
    // which runs from (0, 10, 0) back to the start.
    EXPECT_EQ(ps.Line(1).PointAtFraction(0.875f), Point3(0, 5, 0));  // on the closing side
    // Four steps between two knots make 2 + 4 = 6 points. This also shows that the PolyShape's
    // earlier two lines are replaced.
    shape->MakePolyShape(0, ps, 4);  // steps asked for instead of the shape's own
    EXPECT_EQ(ps.Line(0).NumPoints(), 6);
}

TEST_F(Shapes, CircleFollowsItsRadiusAndSteps) {
    // With no steps only the four knots remain, the second at y = 50. With 30 steps there are 4 *
    // 31 = 124 sides; a regular polygon of that many sides inside the circle would be only about
    // 0.03 shorter than 314.16, well within the tolerance.
    ASSERT_EQ(Run(R"(
        local c = host.create("Circle")
        c.object.radius = 50
        c.object.steps = 0
        local ps = host.polyShape(c)
        assert(#ps == 1 and ps[1].closed and #ps[1].points == 4)
        assert(math.abs(ps[1].points[2][2] - 50) < 1e-4)
        c.object.steps = 30
        assert(math.abs(host.polyShape(c)[1].length - 2 * math.pi * 50) < 0.1)
    )"), "");
    ShapeObject* shape = ShapeOf("Circle01");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetSteps(0), 30);
}

// Scene files keep the splines; views draw shapes as lines; bad input is
// refused with what was wrong.
TEST_F(Shapes, SplinesSurviveASceneFileAndShowInTheViews) {
    const std::string file = ::testing::TempDir() + "shapes.cdl";
    const std::string image = ::testing::TempDir() + "shapes_top.png";
    // The paths go in as Lua locals ahead of the script. The point (50, 0, 0) lies on the saved
    // line, so its pixel must differ from one 40 rows away. The pcall checks want errors that say
    // what was expected or which spline and point is wrong: the point {0, 0} lacks its third
    // coordinate.
    EXPECT_EQ(Run("local FILE, IMAGE = '" + file + "', '" + image + "'\n" + R"lua(
        local l = host.create("Line")
        host.splines(l, {{points = {{-100, 0, 0}, {100, 0, 0}}, closed = false}, {points = {{0, 50, 0}}}})
        host.save(FILE)
        host.reset()
        host.load(FILE)
        local s = host.splines(host.getNode("Line01"))
        assert(#s == 2 and s[1].points[2][1] == 100 and #s[2].points == 1)
        host.viewportImage(1, IMAGE)
        local x, y = host.toScreen(1, {50, 0, 0})
        local p = host.pixel(IMAGE, math.floor(x), math.floor(y))
        local q = host.pixel(IMAGE, math.floor(x), math.floor(y) - 40)
        assert(p[1] ~= q[1] or p[2] ~= q[2] or p[3] ~= q[3], "the line shows")
        local ok, err = pcall(host.splines, host.create("Plane"), {})
        assert(not ok and err:find("expects a Line", 1, true), err)
        ok, err = pcall(host.splines, host.getNode("Line01"), {{points = {{0, 0}}}})
        assert(not ok and err:find("spline 1 point 1", 1, true), err)
        ok, err = pcall(host.polyShape, host.getNode("Plane01"))
        assert(not ok and err:find("expects a shape", 1, true), err)
    )lua"), "");
}
// A damaged file that claims more knots than its chunk holds is refused
// before anything is allocated, naming the object; the rest loads.
TEST_F(Shapes, DamagedSplineCountIsRefused) {
    const std::string file = ::testing::TempDir() + "damaged_line.cdl";
    // The coordinate 1234.5 serves as a marker whose bytes can be found in the saved file. The
    // four bytes just before it are overwritten with a huge little-endian count; the file keeps
    // its length, so nothing else shifts. The load may fail or succeed, but the message must
    // appear either way, and after a success the plane must be there and the line must have no
    // splines.
    EXPECT_EQ(Run("local FILE = '" + file + "'\n" + R"lua(
        host.splines(host.create("Line"), {{points = {{1234.5, 0, 0}, {0, 0, 0}}}})
        host.create("Plane")
        host.save(FILE)
        local f = assert(io.open(FILE, "rb")); local bytes = f:read("a"); f:close()
        local at = assert(bytes:find(string.pack("<f", 1234.5), 1, true))
        bytes = bytes:sub(1, at - 5) .. string.pack("<i4", 0x7FFFFFFF) .. bytes:sub(at)
        f = assert(io.open(FILE, "wb")); f:write(bytes); f:close()
        local ok, err = pcall(host.load, FILE)
        local said = (err or "") .. table.concat(host.status().errors, "\n")
        assert(said:find("the Line object could not read its data", 1, true), said)
        if ok then assert(host.getNode("Plane01") and #host.splines(host.getNode("Line01")) == 0) end
    )lua"), "");
}
}  // namespace
