/*
 * Checks the built-in grid, terrain and mesh-file geometry at two levels. The plain tests call the
 * mesh builders and the reader directly and compare counts, corners, edge flags and error texts.
 * The fixture tests create the same objects by script, then look at the meshes that the renderer,
 * the type conversion and the scripts get from them. A script run gives back its error text, so an
 * empty string means that all asserts inside it held. Input files are written to the temporary
 * directory just before they are read.
 */
#include "hostapp/builtins/GridMesh.h"
#include "hostapp/builtins/ObjMesh.h"
#include "hostapp/builtins/TerrainBumps.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/tests/HostFixture.h"
#include "shared/host/TriObject.h"
#include "shared/host/View.h"
#include <cmath>
#include <fstream>

namespace {
using BuiltinsTest = HostTest;
using host::BuildGridMesh;
using host::ReadObjMesh;
using host::TerrainBump;

// Takes the cross product of the two edges leaving corner 0, without normalising it. Its z is
// positive when the corners run counter-clockwise seen from above, and a face with no area gives
// 0, which fails the "facing up" checks too.
Point3 FaceNormal(const Mesh& m, const Face& f) {
    return CrossProd(m.verts[f.v[1]] - m.verts[f.v[0]], m.verts[f.v[2]] - m.verts[f.v[0]]);
}

// The stream is a temporary that dies at the end of its statement, so the text is flushed and the
// file closed before the caller gets the path. A second call with the same name replaces the file.
std::string WriteFile(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

TEST(GridMeshTest, QuadsCentredOnTheOriginFacingUp) {
    Mesh m;
    // Two segments by one need 3 * 2 = 6 vertices and 2 quads, so 4 triangles. Vertices run row by
    // row: row 1, column 1 is index 1 * 3 + 1 = 4.
    BuildGridMesh(m, 4, 2, 2, 1);
    ASSERT_EQ(m.getNumVerts(), 6);
    ASSERT_EQ(m.getNumFaces(), 4);
    Box3 box = m.getBoundingBox();
    EXPECT_EQ(box.pmin, Point3(-2, -1, 0));
    EXPECT_EQ(box.pmax, Point3(2, 1, 0));
    EXPECT_EQ(m.verts[4], Point3(0, 1, 0));  // column 1 of row 1
    for (const Face& f : m.faces) {
        EXPECT_GT(FaceNormal(m, f).z, 0);
        EXPECT_FALSE(f.getEdgeVis(2));  // the quad's diagonal
    }
    ASSERT_EQ(m.tvFace.size(), m.faces.size());
    // Vertex 5 is the last one, the far corner of the grid, where both u and v reach 1.
    EXPECT_EQ(m.tVerts[5], UVVert(1, 1, 0));

    // In a one-quad grid vertex 3 is the corner u = 1, v = 1, so its height is 1 + 2 * 1 = 3. The
    // mesh still held the flat 6-vertex grid, so this also shows that building replaces the old
    // contents.
    BuildGridMesh(m, 10, 10, 1, 1, [](float u, float v) { return u + 2 * v; });
    EXPECT_EQ(m.verts[3].z, 3.0f);
    BuildGridMesh(m, 1, 1, 0, -3);  // counts below 1 make one quad
    EXPECT_EQ(m.getNumFaces(), 2);
}

TEST(TerrainBumpTest, SmoothDeterministicAndSeeded) {
    // The extremes start inverted so that samples replace them, and prev starts at u = 0 so that
    // the first step has a neighbour to be compared with.
    float lo = 1, hi = -1, steepest = 0, prev = TerrainBump(0, 0.3f, 7);
    int differs = 0;
    for (int i = 1; i <= 4000; ++i) {
        const float u = float(i) / 4000;
        const float h = TerrainBump(u, 0.3f, 7);
        // Asking twice for the same point must give the very same bits, hence no tolerance.
        EXPECT_EQ(h, TerrainBump(u, 0.3f, 7));
        lo = std::min(lo, h);
        hi = std::max(hi, h);
        steepest = std::max(steepest, std::fabs(h - prev));
        differs += h != TerrainBump(u, 0.3f, 8);
        prev = h;
    }
    EXPECT_GE(lo, -1.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_GT(hi - lo, 0.3f);          // bumps, not a flat field
    // Neighbours are 1/4000 apart in u, so this allows a slope of up to 0.02 * 4000 = 80.
    EXPECT_LT(steepest, 0.02f);        // no jumps between neighbouring points
    // Leaves room for at most 99 of the 4000 samples to agree by chance between the seeds.
    EXPECT_GT(differs, 3900);          // another seed, another terrain
}

// The three built-in geometric objects, made as scripts make them, give the
// same mesh to the pipeline and to the renderer.
TEST_F(BuiltinsTest, PlaneTerrainAndMeshFileRender) {
    const std::string obj = WriteFile("quad.obj", "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nf 1 2 3 4\n");
    // Expected counts follow from the segments: the plane has 5 * 3 = 15 vertices and 4 * 2 * 2 =
    // 16 faces, the terrain 11 * 11 = 121 and 10 * 10 * 2 = 200. The terrain's box reaches from
    // -bump to +bump in z.
    struct Case {
        std::string make;
        int verts, faces;
        Box3 box;
    } cases[] = {
        {"n = host.create('Plane'); n.width = 40; n.length = 20; n.widthsegs = 4; n.lengthsegs = 2", 15, 16,
         Box3({-20, -10, 0}, {20, 10, 0})},
        {"n = host.create('Terrain'); n.width = 100; n.length = 50; n.segments = 10; n.bump = 5; n.seed = 7", 121, 200,
         Box3({-50, -25, -5}, {50, 25, 5})},
        {"n = host.create('Mesh File'); n.filename = '" + obj + "'", 4, 2, Box3({-1, -1, 0}, {1, 1, 0})},
    };
    for (const Case& c : cases) {
        // Each case needs an empty scene, because the object is fetched below as the root's child
        // 0.
        host::ResetScene();
        ASSERT_EQ(Run(c.make), "") << c.make;
        INode* node = host::Root()->GetChildNode(0);
        auto* o = static_cast<GeomObject*>(node->GetObjectRef());
        BOOL needDelete = TRUE;
        View view;
        // needDelete comes back telling who owns the mesh; the loop deletes it at the end only
        // when the flag is set.
        Mesh* render = o->GetRenderMesh(0, node, view, needDelete);
        ASSERT_NE(render, nullptr) << c.make;
        EXPECT_EQ(render->getNumVerts(), c.verts) << c.make;
        EXPECT_EQ(render->getNumFaces(), c.faces) << c.make;
        for (const Face& f : render->faces) EXPECT_GT(FaceNormal(*render, f).z, 0) << c.make;
        Box3 box;
        o->GetLocalBoundBox(0, node, nullptr, box);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(box.pmin[k], c.box.pmin[k] - 1e-4f) << c.make;
            EXPECT_LE(box.pmax[k], c.box.pmax[k] + 1e-4f) << c.make;
            // Width and length must match exactly. Height is only bounded, since a terrain need
            // not reach its full bump anywhere.
            if (k < 2) {
                EXPECT_EQ(box.pmax[k] - box.pmin[k], c.box.pmax[k] - c.box.pmin[k]) << c.make;
            }
        }
        Object* tri = o->ConvertToType(0, triObjectClassID);
        ASSERT_NE(tri, nullptr);
        // Whole arrays are compared, so the order of vertices and faces must agree as well as
        // their values.
        EXPECT_EQ(static_cast<TriObject*>(tri)->mesh.verts, render->verts) << c.make;
        EXPECT_EQ(static_cast<TriObject*>(tri)->mesh.faces, render->faces) << c.make;
        tri->DeleteThis();
        if (needDelete) delete render;
    }
}

TEST_F(BuiltinsTest, TerrainsFollowTheirSeedAndBump) {
    // Heights are collected in vertex order (v[3] is z in Lua's 1-based arrays), which lets two
    // terrains be compared index by index. Equal seeds must agree everywhere, different seeds in
    // fewer than a tenth of the vertices, and a bump of 0 must flatten the terrain to exactly 0.
    EXPECT_EQ(Run(R"(
        local function heights(t)
            local m, out = host.mesh(t), {}
            for i, v in ipairs(m.verts) do out[i] = v[3] end
            return out
        end
        local a, b = host.create("Terrain"), host.create("Terrain")
        a.seed = 3; b.seed = 3
        local ha, hb = heights(a), heights(b)
        for i = 1, #ha do assert(ha[i] == hb[i]) end
        b.seed = 4
        hb = heights(b)
        local same = 0
        for i = 1, #ha do if ha[i] == hb[i] then same = same + 1 end end
        assert(same < #ha / 10, same)
        a.bump = 0
        for _, h in ipairs(heights(a)) do assert(h == 0) end
    )"), "");
}

TEST_F(BuiltinsTest, AMeshFileThatCannotBeReadGivesAnErrorAndNoMesh) {
    INode* node = MakeNode("Mesh File");
    IParamBlock2* pb = Block(node->GetObjectRef());
    const std::string missing = ::testing::TempDir() + "no_such_mesh.obj";
    pb->SetValue(0, 0, missing.c_str());
    ::testing::internal::CaptureStderr();
    // The failed read does not raise an error in the script: it sees a mesh without faces, while
    // the message goes to stderr and to the status list.
    EXPECT_EQ(Run("assert(#host.mesh(host.getNode('MeshFile01')).faces == 0)"), "");
    std::string log = ::testing::internal::GetCapturedStderr();
    const std::string message = "Mesh File: cannot read \"" + missing + "\": no such file";
    EXPECT_NE(log.find(message), std::string::npos) << log;
    ASSERT_EQ(host::Status().errors.size(), 1u);
    EXPECT_EQ(host::Status().errors[0], message);
    EXPECT_EQ(Run("assert(host.status().errors[1]:find('no such file'))"), "");

    // Changing the file name must make the object read again. The count staying at 1 afterwards
    // shows that a good read adds no error and does not remove the old one.
    pb->SetValue(0, 0, WriteFile("tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n").c_str());
    EXPECT_EQ(Run("assert(#host.mesh(host.getNode('MeshFile01')).faces == 1)"), "");
    EXPECT_EQ(host::Status().errors.size(), 1u);
}

TEST(ObjMeshTest, PolygonsTextureCoordinatesMaterialsAndSmoothing) {
    // Written to the same directory as shapes.obj, whose mtllib line names it without a path.
    WriteFile("two.mtl", "newmtl bark\nKd 1 0 0\nnewmtl leaf\nKd 0 1 0\n");
    const std::string path = WriteFile("shapes.obj",
                                       "mtllib two.mtl\n"
                                       "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0.5 1.5 0\n"
                                       "vt 0 0\nvt 1 0\nvt 1 1\n"
                                       "usemtl bark\ns 2\n"
                                       "f 1/1 2/2 3/3 4\n"        // a quad, its last corner without texture
                                       "usemtl leaf\ns off\n"
                                       "f -2 -3 -1\n");           // relative indices: 4 3 5
    Mesh m;
    std::string error;
    ASSERT_TRUE(ReadObjMesh(path, m, error)) << error;
    EXPECT_EQ(m.getNumVerts(), 5);
    ASSERT_EQ(m.getNumFaces(), 3);
    // The quad is split as a fan from its first corner, giving 0 1 2 and 0 2 3. Relative indices
    // count back from the 5 vertices read so far: -2 is vertex 4, -3 is 3 and -1 is 5, or 3 2 4
    // counted from zero.
    const DWORD expect[3][3] = {{0, 1, 2}, {0, 2, 3}, {3, 2, 4}};
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(m.faces[size_t(f)].v[k], expect[f][k]) << f;
    // The fan's inner edge is hidden; a triangle shows all three.
    EXPECT_TRUE(m.faces[0].getEdgeVis(0) && m.faces[0].getEdgeVis(1) && !m.faces[0].getEdgeVis(2));
    // The diagonal joins vertices 0 and 2: it is the closing edge 2 of the first triangle but the
    // opening edge 0 of the second.
    EXPECT_TRUE(!m.faces[1].getEdgeVis(0) && m.faces[1].getEdgeVis(1) && m.faces[1].getEdgeVis(2));
    EXPECT_TRUE(m.faces[2].getEdgeVis(0) && m.faces[2].getEdgeVis(2));
    EXPECT_EQ(m.faces[0].getMatID(), 0);
    EXPECT_EQ(m.faces[2].getMatID(), 1);
    // Smoothing group n is stored as bit n - 1, so "s 2" gives the value 2 and "s off" gives 0.
    EXPECT_EQ(m.faces[0].smGroup, 2u);
    EXPECT_EQ(m.faces[2].smGroup, 0u);
    ASSERT_EQ(m.getNumTVerts(), 4);  // three of the file's and one for corners without
    ASSERT_EQ(m.tvFace.size(), 3u);
    // Corner 2 of the second triangle is the quad's fourth, which has no texture index, so it
    // points to the extra coordinate after the file's three.
    EXPECT_EQ(m.tvFace[1].t[2], 3u);
    EXPECT_EQ(m.tVerts[2], UVVert(1, 1, 0));
    EXPECT_EQ(m.faceSel.GetSize(), 3);
}

TEST(ObjMeshTest, BrokenFilesAreRefusedWithAReason) {
    std::string corners = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf";
    // 256 corners are one more than allowed. The indices cycle through 1, 2, 3 and are all valid,
    // so only the corner count can be the reason for refusal.
    for (int i = 0; i < 256; ++i) corners += " " + std::to_string(1 + i % 3);
    // The reason is a part of the message to look for, not the whole of it. The noise text is
    // built with an explicit length because it contains zero bytes, which would otherwise end the
    // string early.
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {::testing::TempDir() + "nothing_here.obj", "no such file"},
        {::testing::TempDir(), "not a file"},
        {WriteFile("far.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n"), "a face refers to vertex 9, but the file has 3"},
        {WriteFile("before.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 -7\n"), "a face refers to a vertex before the first"},
        {WriteFile("uv.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/5 3/1\n"), "texture vertex 5, but the file has 1"},
        {WriteFile("points.obj", "v 0 0 0\nv 1 0 0\n"), "the file holds no faces"},
        {WriteFile("noise.obj", std::string("\x7f" "ELF\x01\x02\x00\x00garbage\n", 17)), "the file holds no faces"},
        {WriteFile("round.obj", corners + "\n"), "more than 255 corners"},
        // Indices beyond what the reader's ints hold are named as the file writes them.
        {WriteFile("huge.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 2147483648\n"),
         "a face refers to vertex 2147483648, but the file has 3"},
        {WriteFile("hugeback.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 -2147483648\r\n"),
         "a face refers to a vertex before the first (-2147483648, counted back from 3)"},
        {WriteFile("zero.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n"), "a face refers to vertex 0; the first is 1"},
    };
    for (const Case& c : cases) {
        Mesh m;
        m.setNumVerts(3);  // whatever was there goes
        std::string error;
        EXPECT_FALSE(ReadObjMesh(c.path, m, error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
        // A refused file must leave the mesh empty, with neither the three old vertices nor those
        // read before the fault.
        EXPECT_EQ(m.getNumVerts(), 0) << c.path;
        EXPECT_EQ(m.getNumFaces(), 0) << c.path;
    }
}
}  // namespace
