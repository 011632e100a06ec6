/*
 * Saves scenes built by Lua scripts, loads them back and compares, both with sound files and with
 * files damaged on purpose. Damage is done on the saved bytes: cuts, changed bytes, an added
 * chunk, or a reference number overwritten at a place that FileEntries finds by parsing the
 * chunks. Two outcomes are told apart: a file refused as a whole, which leaves the scene alone,
 * and one that loads with parts left out, where LoadScene also answers false but the rest of the
 * scene is there. The last test takes one object's chunks through memory without a scene file.
 */
#include "hostapp/files/ChunkReader.h"
#include "hostapp/files/ObjectIO.h"
#include "hostapp/files/SceneFile.h"
#include "hostapp/script/LuaHost.h"
#include "hostapp/tests/HostFixture.h"
#include "shared/host/DerivedObject.h"
#include "shared/host/FunctionPublishing.h"
#include "shared/host/Mtl.h"
#include "shared/host/TriObject.h"
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace {
class SceneFileTest : public HostTest {
protected:
    std::string Path(const char* name) { return ::testing::TempDir() + name; }
    static std::vector<char> ReadAll(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    static void WriteAll(const std::string& p, const std::vector<char>& b) {
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f.write(b.data(), std::streamsize(b.size()));
    }
    // The vertices at time 0 of what the node evaluates to. The conversion may hand back the
    // object itself, so only a separate result is deleted, and the vertices are copied out before
    // that.
    static std::vector<Point3> WorldMesh(INode* n) {
        Object* o = n->EvalWorldState(0).obj;
        Object* c = o->ConvertToType(0, triObjectClassID);
        std::vector<Point3> v = static_cast<TriObject*>(c)->mesh.verts;
        if (c != o) c->DeleteThis();
        return v;
    }
};

TEST_F(SceneFileTest, ASceneRoundTripsWithSharedTargetsKeysAndOwnChunks) {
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
    // The backslashes are doubled so that Lua, not C++, reads the escapes: six bytes, namely 0,
    // 'a', 127, 255, 0 and 'z'. The zeros would cut the payload short if it were handled as a C
    // string.
    ASSERT_EQ(Run("host.getNode('TestBox01').object.testops.setPayload('\\0a\\127\\255\\0z')"), "");
    INode* a = GetCOREInterface()->GetINodeByName("TestBox01");
    ASSERT_NE(a, nullptr);
    std::vector<Point3> before = WorldMesh(a);

    const std::string path = Path("roundtrip.cdls");
    std::string error;
    ASSERT_TRUE(host::SaveScene(path, error)) << error;
    host::ResetScene();
    EXPECT_EQ(GetCOREInterface()->GetINodeByName("TestBox01"), nullptr);
    ASSERT_TRUE(host::LoadScene(path, error)) << error;

    // The node found earlier belongs to the scene that was reset, so it is looked up again; the
    // vertices in before are a copy and outlive it.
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
    // Equal pointers are wanted here, not equal colours: a material written once per user would
    // come back as two objects.
    EXPECT_EQ(pa->GetMtl(6), Block(boxB)->GetMtl(6));  // still one shared material
    EXPECT_EQ(pa->GetINode(5), b);
    EXPECT_EQ(Block(pa->GetMtl(6))->GetColor(0), Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(pa->NumKeys(0), 2);
    // Frame 5 is halfway to the 30 keyed at frame 10, and 20 is halfway between 10 and 30.
    EXPECT_FLOAT_EQ(pa->GetFloat(0, Frame(5)), 20.0f);
    // Two modifiers were added: one is counted here as a world-space modifier, and the derived
    // object checked next shows that the object reference has a stack too.
    EXPECT_EQ(a->NumWSModifiers(), 1);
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
    // Equal bytes need the loaded scene to be walked in the same order as the first, since that
    // order sets the object numbers and the class table.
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
    // This second box is not in the saved file, so finding TestBox02 after a load shows that the
    // scene was not replaced.
    MakeNode("Test Box");  // the scene a failed load must keep

    // Every cut near the start, then a spread of cuts through the rest.
    for (size_t cut = 0; cut < good.size(); cut += cut < 48 ? 1 : 7) {
        // The cuts fall at each length from 0 to 48, then at 55, 62 and so on, and stop short of
        // the full length, which would load.
        WriteAll(bad, std::vector<char>(good.begin(), good.begin() + long(cut)));
        ASSERT_FALSE(host::LoadScene(bad, error)) << "cut at " << cut;
        EXPECT_EQ(error.rfind(bad + ": ", 0), 0u) << error;
        EXPECT_NE(error.find("byte"), std::string::npos) << error;
        ASSERT_NE(GetCOREInterface()->GetINodeByName("TestBox02"), nullptr) << "cut at " << cut;
    }
    // Damaged bytes anywhere never crash or hang; a load either works or says why.
    for (size_t at = 0; at < good.size(); at += 3) {
        std::vector<char> b = good;
        // XOR with a value other than zero changes the byte whatever it was, so each round really
        // damages the file.
        b[at] = char(b[at] ^ 0x5A);
        WriteAll(bad, b);
        // Nothing is said of the scene here: some damaged files still load, and then replace it. A
        // refusal only has to name the file.
        if (!host::LoadScene(bad, error)) {
            EXPECT_EQ(error.rfind(bad, 0), 0u);
        }
    }
    WriteAll(bad, {'h', 'e', 'l', 'l', 'o'});
    EXPECT_FALSE(host::LoadScene(bad, error));
    EXPECT_EQ(error, bad + ": not a scene file of this host (at byte 0)");
    EXPECT_FALSE(host::LoadScene(Path("missing.cdls"), error));
}

// The objects of a scene file by class: each entry's class name and where
// its reference numbers lie in the bytes.
struct FileEntries {
    struct Entry {
        std::string cls;
        size_t refs;  // offset of the reference numbers (after their count)
    };
    std::vector<Entry> entries;

    explicit FileEntries(const std::vector<char>& bytes) {
        const std::vector<uint8_t> b(bytes.begin(), bytes.end());
        std::vector<host::Chunk> top;
        std::string why;
        // Parsing starts at 8, behind the signature.
        EXPECT_TRUE(host::ParseChunks(b, 8, b.size(), top, why)) << why;
        std::vector<std::string> classes;
        for (const host::Chunk& c : top) {
            // Three 4-byte numbers (the super class and the two halves of the class ID) stand
            // before the name, hence the 12. The class table precedes the objects in the file, so
            // the names are known by the time the entries below look them up.
            if (c.id == 0x0010)
                for (const host::Chunk& k : c.children) classes.emplace_back(reinterpret_cast<const char*>(&b[k.payload + 12]));
            if (c.id != 0x0020) continue;
            for (const host::Chunk& t : c.children) {
                Entry e;
                for (const host::Chunk& part : t.children) {
                    uint32_t v;
                    std::memcpy(&v, &b[part.payload], 4);
                    // The first four bytes are the class's index in this part and the count of
                    // references in the next; for other parts they are read but not used. An index
                    // outside the table makes at() throw.
                    if (part.id == 0x0022) e.cls = classes.at(v);
                    if (part.id == 0x0023) e.refs = part.payload + 4;
                }
                entries.push_back(e);
            }
        }
    }
    // The index of the n-th entry of a class; with `ref` >= 0, of the entry
    // that entry's reference `ref` names.
    int32_t Find(const std::vector<char>& bytes, const std::string& cls, int n, int ref = -1) const {
        for (size_t i = 0; i < entries.size(); ++i) {
            // n counts down only on entries of the right class, since the first test cuts the
            // second short. With n = 1 the first match is passed over and leaves n at 0, and the
            // second match is taken.
            if (entries[i].cls != cls || n-- > 0) continue;
            if (ref < 0) return int32_t(i);
            int32_t id;
            // This can be -1 when the reference is empty, so callers must check the result before
            // using it as an index.
            std::memcpy(&id, &bytes[entries[i].refs + 4 * size_t(ref)], 4);
            return id;
        }
        ADD_FAILURE() << "no " << cls;
        return -1;
    }
};

// Every reference a file restores must be one its slot takes. A damaged file
// whose reference names an object of another kind (a node's material a
// controller, a node read as a material) loses that reference alone, named
// with its place in the file, and what is loaded renders.
TEST_F(SceneFileTest, ReferencesTheirSlotsDoNotTakeAreDroppedAndNamed) {
    ASSERT_EQ(Run(R"(
        local box = host.create("Test Box")
        local multi = host.new("Multi/Sub-Object")
        multi.materialList = {host.new("Standard"), host.new("Standard")}
        box.material = multi
        host.create("Directional Light").position = {0, 0, 100}
        local cam = host.create("Target Camera"); cam.name = "Cam"; cam.position = {0, -100, 50}
    )"), "");
    const std::string path = Path("refs.cdls"), bad = Path("badrefs.cdls");
    std::string error;
    ASSERT_TRUE(host::SaveScene(path, error)) << error;
    const std::vector<char> good = ReadAll(path);
    const FileEntries file(good);

    // Names an entry the way FileEntries::Find takes it: the n-th of class cls, counted from 0, or
    // with ref other than -1 the entry which that one's reference ref names.
    struct Spot {
        const char* cls;
        int n, ref;
    };
    // One damaged reference: number slot of maker is made to name target, and the message must
    // contain takes. The root is collected first and so is Node 0; the cases start from Node 1.
    struct Case {
        Spot maker;
        int slot;
        Spot target;
        const char* takes;
    } cases[] = {
        {{"Node", 1, -1}, 0, {"Standard", 0, -1}, "takes a transform controller"},
        {{"Node", 1, -1}, 1, {"ParamBlock2", 0, -1}, "takes an object"},
        {{"Node", 1, -1}, 2, {"Position/Rotation/Scale", 0, -1}, "takes a material"},
        {{"Node", 1, -1}, 2, {"Node", 2, -1}, "takes a material"},
        {{"Multi/Sub-Object", 0, 0}, 0, {"Node", 1, -1}, "takes a material"},
        {{"Multi/Sub-Object", 0, -1}, 0, {"Standard", 0, 0}, "takes its parameter block \"params\""},
        {{"Directional Light", 0, -1}, 1, {"Standard", 0, -1}, "takes a shadow type"},
        {{"Position/Rotation/Scale", 0, -1}, 0, {"Position/Rotation/Scale", 0, 2}, "takes a position controller"},
        {{"Test Box", 0, -1}, 2, {"Node", 2, -1}, "takes a material"},
        {{"Test Box", 0, -1}, 0, {"Directional Light", 0, 0}, "takes its parameter block \"params\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maker.cls << " reference " << c.slot << " -> " << c.target.cls);
        const int32_t maker = file.Find(good, c.maker.cls, c.maker.n, c.maker.ref);
        const int32_t target = file.Find(good, c.target.cls, c.target.n, c.target.ref);
        ASSERT_GE(maker, 0);
        ASSERT_GE(target, 0);
        std::vector<char> b = good;
        // The number is overwritten in place, 4 bytes for 4, so chunk lengths and offsets still
        // hold and the reference is the only thing wrong. Slot 2, for one, lies 8 bytes after the
        // first reference number.
        std::memcpy(&b[file.entries[size_t(maker)].refs + 4 * size_t(c.slot)], &target, 4);
        WriteAll(bad, b);
        // Empties the scene so that the camera rendered through below can only come from the
        // damaged file.
        host::ResetScene();
        // False although the scene is loaded: a dropped reference is reported as a problem, and
        // any problem makes the answer false.
        EXPECT_FALSE(host::LoadScene(bad, error));
        EXPECT_NE(error.find("reference " + std::to_string(c.slot) + " of "), std::string::npos) << error;
        EXPECT_NE(error.find(c.takes), std::string::npos) << error;
        EXPECT_NE(error.find(": dropped (at byte "), std::string::npos) << error;
        // Rendering uses the loaded nodes, materials and light, so a slot left in a state its
        // class cannot work with would show here; the tiny picture keeps each case quick.
        EXPECT_EQ(Run("host.render{camera = 'Cam', width = 8, height = 6, progress = false}"), "");
    }
}

// A table of references keeps no bytes of its own in the block's chunk: its
// length bounds nothing, and a long table loads whole.
TEST_F(SceneFileTest, AMultiMaterialOfManySubMaterialsRoundTrips) {
    ASSERT_EQ(Run(R"(
        local list = {}
        for i = 1, 40 do list[i] = host.new("Standard") end
        local m = host.new("Multi/Sub-Object")
        m.materialList = list
        host.create("Test Box").material = m
    )"), "");
    const std::string path = Path("multi.cdls");
    std::string error;
    ASSERT_TRUE(host::SaveScene(path, error)) << error;
    // Without the reset, the box and its 40 materials from the script could pass for loaded ones.
    host::ResetScene();
    ASSERT_TRUE(host::LoadScene(path, error)) << error;
    EXPECT_EQ(Run("assert(#host.getNode('TestBox01').material.materialList == 40)"), "");
}

TEST_F(SceneFileTest, UnknownChunksAreSkipped) {
    MakeNode("Test Box");
    const std::string path = Path("extra.cdls");
    std::string error;
    ASSERT_TRUE(host::SaveScene(path, error));
    std::vector<char> b = ReadAll(path);
    // A whole chunk of 9 bytes: the id 0x7777 in two, the length 3 in four with the low byte
    // first, and three bytes of content. The length does not count the 6 bytes of the header.
    const char extra[] = {0x77, 0x77, 3, 0, 0, 0, 'a', 'b', 'c'};
    // Added at the end of the file, the chunk stands at the top level beside the scene's own
    // parts.
    b.insert(b.end(), extra, extra + sizeof extra);
    WriteAll(path, b);
    EXPECT_TRUE(host::LoadScene(path, error)) << error;
    EXPECT_NE(GetCOREInterface()->GetINodeByName("TestBox01"), nullptr);
}

// What an object read before its data failed may be half an object (a mesh
// whose faces name vertices it lacks): it is named and left out, and the
// rest of the scene loads.
TEST_F(SceneFileTest, AnObjectThatFailsToLoadIsLeftOutAndTheRestLoads) {
    const std::string path = Path("short.cdls");
    // host.load raises an error even though the scene is there, hence the pcall. The first node
    // itself survives with an empty object reference, because references to a dropped object are
    // passed over when they are connected; the second box keeps its size of 77.
    ASSERT_EQ(Run(R"(
        local a = host.create("Test Box")
        a.object.testops.breakSave()  -- its count chunk comes out 2 bytes short
        local b = host.create("Test Box")
        b.object.size = 77
        host.save(")" + path + R"(")
        host.reset()
        local ok, err = pcall(host.load, ")" + path + R"(")
        assert(not ok)
        assert(err:find("the Test Box object could not read its data and is left out of the scene", 1, true), err)
        assert(host.getNode("TestBox01").object == nil)
        assert(host.getNode("TestBox02").object.size == 77)
    )"), "");
}

TEST_F(SceneFileTest, AnObjectsOwnChunksOutsideAFile) {
    // Each chunk is a 2-byte id, a 4-byte length and the content, so the expected data is 6 + 3
    // bytes for the payload and 6 + 4 for the count, 19 in all.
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
    // Saving the copy again shows that it took over both payload and count, without a look into
    // the object.
    EXPECT_EQ(host::SaveObjectData(copy), bytes);

    host::ChunkWriter w;  // a count chunk two bytes short
    w.Begin(0x200);
    w.Write("\1\0", 2);
    w.End();
    // The chunk is well formed with its 2 bytes, so it is the object's own read of a 4-byte count
    // that fails, not the parsing.
    EXPECT_EQ(host::LoadObjectData(copy, w.Bytes()), IO_ERROR);
    std::string error;
    // Without its last byte the count chunk still announces 4 bytes but has 3, while the payload
    // chunk before it is whole; so the message must name 0x0200.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
    EXPECT_EQ(host::LoadObjectData(copy, cut, &error), IO_ERROR);
    EXPECT_NE(error.find("truncated chunk 0x0200"), std::string::npos) << error;
}
}  // namespace
