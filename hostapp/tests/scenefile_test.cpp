/*
 * Saves scenes through the host, loads them back and compares the result, using the classes of the
 * test plug-in. Scenes are built mostly by Lua scripts, then checked through the C++ interfaces or
 * by further scripts. One test covers a full round trip; the others feed in cut, altered, foreign
 * or extended files and objects whose own data is too short. The helpers in the fixture read and
 * write whole files as bytes and take a node's evaluated vertices, so that states before and after
 * can be compared directly.
 */
#include "HostFixture.h"
#include "hostapp/files/ObjectIO.h"
#include "hostapp/files/SceneFile.h"
#include "hostapp/script/LuaHost.h"
#include "shared/host/DerivedObject.h"
#include "shared/host/FunctionPublishing.h"
#include "shared/host/Mtl.h"
#include "shared/host/TriObject.h"
#include <fstream>
#include <iterator>

namespace {
class SceneFileTest : public HostTest {
protected:
    std::string Path(const char* name) { return ::testing::TempDir() + name; }
    static std::vector<char> ReadAll(const std::string& p) {
        // Binary mode keeps every byte as it is on disk. A file that cannot be opened gives an
        // empty vector.
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    static void WriteAll(const std::string& p, const std::vector<char>& b) {
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f.write(b.data(), std::streamsize(b.size()));
    }
    // Evaluates the node at time 0 and copies the vertices out before anything is released.
    static std::vector<Point3> WorldMesh(INode* n) {
        Object* o = n->EvalWorldState(0).obj;
        Object* c = o->ConvertToType(0, triObjectClassID);
        std::vector<Point3> v = static_cast<TriObject*>(c)->mesh.verts;
        // ConvertToType may hand back the object itself, which the node's pipeline still owns;
        // only a separate result is ours to delete.
        if (c != o) c->DeleteThis();
        return v;
    }
};

TEST_F(SceneFileTest, ASceneRoundTripsWithSharedTargetsKeysAndOwnChunks) {
    // Builds shared and mutual links on purpose: both boxes use one material, the first box
    // targets its own child, and the shift modifier is anchored to that child as well. Setting the
    // size to 30 at frame 10 with animation on adds keys.
    ASSERT_EQ(Run(R"(
        local a = host.create("Test Box")
        local b = host.create("Test Box")
        b.parent = a
        a.position = {5, 0, 0}
        local m = host.new("Test Material")
        m.color = {0.1, 0.2, 0.3}
        a.object.mtl = m; b.object.mtl = m
        a.object.target = b
        a.object.testops.setCount(42)
        a:addModifier(host.new("Test Lift"))
        local s = host.new("Test Shift"); s.anchor = b
        a:addModifier(s)
        host.animate = true; host.time = 10; a.object.size = 30; host.animate = false
        host.time = 4
        host.animationRange = {2, 50}
    )"), "");
    // The payload is six bytes: 0, 'a', 127, 255, 0, 'z'. The zeros and the high byte would expose
    // any step that treats it as a C string or as text.
    ASSERT_EQ(Run("host.getNode('TestBox01').object.testops.setPayload('\\0a\\127\\255\\0z')"), "");
    INode* a = GetCOREInterface()->GetINodeByName("TestBox01");
    ASSERT_NE(a, nullptr);
    // Taken before the reset, which deletes the nodes; for the same reason both nodes are looked
    // up again after the load.
    std::vector<Point3> before = WorldMesh(a);

    const std::string path = Path("roundtrip.cdls");
    std::string error;
    ASSERT_TRUE(host::SaveScene(path, error)) << error;
    host::ResetScene();
    EXPECT_EQ(GetCOREInterface()->GetINodeByName("TestBox01"), nullptr);
    ASSERT_TRUE(host::LoadScene(path, error)) << error;

    a = GetCOREInterface()->GetINodeByName("TestBox01");
    INode* b = GetCOREInterface()->GetINodeByName("TestBox02");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetParentNode(), a);
    EXPECT_EQ(GetCOREInterface()->GetTime(), Frame(4));
    EXPECT_EQ(GetCOREInterface()->GetAnimRange(), Interval(Frame(2), Frame(50)));
    Object* boxA = a->GetObjectRef()->FindBaseObject();
    Object* boxB = b->GetObjectRef()->FindBaseObject();
    IParamBlock2* pa = Block(boxA);
    // Parameter ids of the Test Box: 6 is the material, 5 the target node, 0 the size. Comparing
    // pointers shows that one material was restored and not two equal ones.
    EXPECT_EQ(pa->GetMtl(6), Block(boxB)->GetMtl(6));  // still one shared material
    EXPECT_EQ(pa->GetINode(5), b);
    EXPECT_EQ(Block(pa->GetMtl(6))->GetColor(0), Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(pa->NumKeys(0), 2);
    // The keys are 10, the default, at frame 0 and 30 at frame 10, so halfway the size is 20.
    EXPECT_FLOAT_EQ(pa->GetFloat(0, Frame(5)), 20.0f);
    EXPECT_EQ(a->NumWSModifiers(), 1);
    // The lift is an object-space modifier, so the node's object reference must be a derived
    // object around the box. The shift is counted with the node's world-space modifiers instead.
    ASSERT_NE(dynamic_cast<IDerivedObject*>(a->GetObjectRef()), nullptr);
    EXPECT_EQ(Run(R"(
        local ops = host.getNode('TestBox01').object.testops
        assert(ops.count() == 42)
        assert(ops.payload() == '\0a\127\255\0z', "the object's own bytes")
    )"), "");
    std::vector<Point3> after = WorldMesh(a);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;

    // Saving the loaded scene again gives the same bytes.
    const std::string again = Path("roundtrip2.cdls");
    ASSERT_TRUE(host::SaveScene(again, error)) << error;
    // Holds only if the writer's output depends on nothing but the scene, such as pointer values
    // or the order in which objects were made.
    EXPECT_EQ(ReadAll(path), ReadAll(again));
}

TEST_F(SceneFileTest, TruncatedCorruptAndForeignFilesLeaveTheSceneAlone) {
    ASSERT_EQ(Run(R"(
        local a = host.create("Test Box"); a:addModifier(host.new("Test Lift"))
        a.object.mtl = host.new("Test Material")
    )"), "");
    const std::string path = Path("good.cdls"), bad = Path("bad.cdls");
    std::string error;
    ASSERT_TRUE(host::SaveScene(path, error));
    std::vector<char> good = ReadAll(path);
    // This second box is not in the saved file, so finding TestBox02 after a failed load proves
    // the old scene is still there.
    MakeNode("Test Box");  // the scene a failed load must keep

    // Every cut near the start, then a spread of cuts through the rest.
    for (size_t cut = 0; cut < good.size(); cut += cut < 48 ? 1 : 7) {
        WriteAll(bad, std::vector<char>(good.begin(), good.begin() + long(cut)));
        ASSERT_FALSE(host::LoadScene(bad, error)) << "cut at " << cut;
        // The message has to begin with the path and mention a byte position.
        EXPECT_EQ(error.rfind(bad + ": ", 0), 0u) << error;
        EXPECT_NE(error.find("byte"), std::string::npos) << error;
        ASSERT_NE(GetCOREInterface()->GetINodeByName("TestBox02"), nullptr) << "cut at " << cut;
    }
    // Damaged bytes anywhere never crash or hang; a load either works or says why.
    for (size_t at = 0; at < good.size(); at += 3) {
        std::vector<char> b = good;
        // The mask is not zero, so the chosen byte always changes. Some changes still give a
        // loadable file, which is why success is accepted too.
        b[at] = char(b[at] ^ 0x5A);
        WriteAll(bad, b);
        if (!host::LoadScene(bad, error)) {
            EXPECT_EQ(error.rfind(bad, 0), 0u);
        }
    }
    WriteAll(bad, {'h', 'e', 'l', 'l', 'o'});
    EXPECT_FALSE(host::LoadScene(bad, error));
    EXPECT_EQ(error, bad + ": not a scene file of this host (at byte 0)");
    EXPECT_FALSE(host::LoadScene(Path("missing.cdls"), error));
}

TEST_F(SceneFileTest, UnknownChunksAreSkipped) {
    MakeNode("Test Box");
    const std::string path = Path("extra.cdls");
    std::string error;
    ASSERT_TRUE(host::SaveScene(path, error));
    std::vector<char> b = ReadAll(path);
    // A chunk header is a two-byte id and a four-byte length, low byte first: id 0x7777, length 3,
    // then three bytes of data. Being placed after the last byte of the file, it follows all known
    // chunks.
    const char extra[] = {0x77, 0x77, 3, 0, 0, 0, 'a', 'b', 'c'};
    b.insert(b.end(), extra, extra + sizeof extra);
    WriteAll(path, b);
    EXPECT_TRUE(host::LoadScene(path, error)) << error;
    EXPECT_NE(GetCOREInterface()->GetINodeByName("TestBox01"), nullptr);
}

TEST_F(SceneFileTest, AnObjectThatFailsToLoadIsReportedAndTheRestLoads) {
    const std::string path = Path("short.cdls");
    // The load reports an error, yet the node is there with its size and payload. The size comes
    // from the parameter block, and the payload chunk is written and read ahead of the short count
    // chunk.
    ASSERT_EQ(Run(R"(
        local a = host.create("Test Box")
        a.object.size = 77
        a.object.testops.setPayload("kept")
        a.object.testops.breakSave()  -- its count chunk comes out 2 bytes short
        host.save(")" + path + R"(")
        host.reset()
        local ok, err = pcall(host.load, ")" + path + R"(")
        assert(not ok)
        assert(err:find("the Test Box object could not read its data", 1, true), err)
        local o = host.getNode("TestBox01").object
        assert(o.size == 77 and o.testops.payload() == "kept")
    )"), "");
}
TEST_F(SceneFileTest, AnObjectsOwnChunksOutsideAFile) {
    // The expected data is 19 bytes: a 6-byte header and "abc", then another header and the 4-byte
    // count. Each length counts the data without its header.
    ASSERT_EQ(Run(R"(
        local o = host.create("Test Box").object
        o.testops.setPayload("abc")
        o.testops.setCount(5)
        local d = host.objectData(o)
        assert(d == string.pack("<I2I4", 0x100, 3) .. "abc" .. string.pack("<I2I4i4", 0x200, 4, 5), #d)
        assert(host.objectData(host.getNode("TestBox01")) == d, "a node gives its object's chunks")
    )"), "");
    ReferenceTarget* box = GetCOREInterface()->GetINodeByName("TestBox01")->GetObjectRef();
    const std::vector<uint8_t> bytes = host::SaveObjectData(box);
    ReferenceTarget* copy = Make("Test Box");
    EXPECT_EQ(host::LoadObjectData(copy, bytes), IO_OK);
    EXPECT_EQ(host::SaveObjectData(copy), bytes);

    // Unlike the next case, this chunk is well formed, and it is the object's own Load that fails
    // when it asks for four bytes.
    host::ChunkWriter w;  // a count chunk two bytes short
    w.Begin(0x200);
    w.Write("\1\0", 2);
    w.End();
    EXPECT_EQ(host::LoadObjectData(copy, w.Bytes()), IO_ERROR);
    std::string error;
    // Without its last byte, the count chunk's header promises four bytes while three remain, so
    // the error names that chunk.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
    EXPECT_EQ(host::LoadObjectData(copy, cut, &error), IO_ERROR);
    EXPECT_NE(error.find("truncated chunk 0x0200"), std::string::npos) << error;
}
}  // namespace
