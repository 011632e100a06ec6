// The object's own chunks: one 120-byte record per cardel, read back
// byte for byte; other chunks skipped; a short record ends the load.
#include "CardelsHostTest.h"
#include "hostapp/files/ObjectIO.h"
#include "shared/host/ISave.h"

namespace {
using CardelsPersistence = CardelsTest;

// Builds a chunk as the object would save it. A smaller `bytes` gives a truncated record; a value
// above sizeof(TCardel) would read past `c`.
std::vector<uint8_t> RecordChunk(const TCardel& c, size_t bytes = sizeof(TCardel)) {
    host::ChunkWriter w;
    w.Begin(0x0100);
    w.Write(&c, bytes);
    w.End();
    return w.Bytes();
}

// `more` must not be the same vector as `to`, since inserting a vector's own range into itself is
// undefined.
void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& more) { to.insert(to.end(), more.begin(), more.end()); }

TEST_F(CardelsPersistence, OneChunkPerCardelReadBackByteForByte) {
    Object* o = ObjectOf(NewNode());
    AddAt(o, {0, 50, 100});
    o->GetParamBlock(1)->SetValue(0, 0, 1);  // random rotation: derived fields differ from stored ones
    MeshOf(o);                               // fills the derived fields
    // Comes after the mesh build and before the snapshot, so the records also hold an edit made
    // since the derived fields were filled.
    Call(o, "setWidth", {N(2), F(33.5f)});
    const std::vector<TCardel> before = Records(o);
    ASSERT_EQ(before.size(), 3u);

    const std::vector<uint8_t> bytes = host::SaveObjectData(o);
    // Each chunk has a 6-byte header, a 2-byte ID and a 4-byte length, before its 120-byte record:
    // 3 * 126 = 378 bytes. The length counts the record alone.
    ASSERT_EQ(bytes.size(), 3 * (6 + sizeof(TCardel)));
    for (size_t i = 0; i < 3; ++i) {
        const uint8_t* chunk = bytes.data() + i * (6 + sizeof(TCardel));
        EXPECT_EQ(chunk[0] | chunk[1] << 8, 0x0100);
        EXPECT_EQ(chunk[2] | chunk[3] << 8 | chunk[4] << 16 | chunk[5] << 24, 120);
        EXPECT_EQ(std::memcmp(chunk + 6, &before[i], sizeof(TCardel)), 0) << i;
    }

    ReferenceTarget* loaded = static_cast<ReferenceTarget*>(Make("Cardels"));
    // A new object carries the creating flag; loading has to clear it, or the object would still
    // count as being created.
    EXPECT_TRUE(loaded->TestAFlag(A_OBJ_CREATING));
    EXPECT_EQ(host::LoadObjectData(loaded, bytes), IO_OK);
    EXPECT_FALSE(loaded->TestAFlag(A_OBJ_CREATING));
    EXPECT_TRUE(SameBytes(Records(static_cast<Object*>(loaded)), before));
}

TEST_F(CardelsPersistence, OtherChunksAreSkippedAndAShortRecordEndsTheLoad) {
    // Each record differs from the defaults in its own fields, so a mix-up shows. `c` must never
    // appear in the result.
    TCardel a, b, c;
    a.pos = Point3(1, 2, 3);
    a.selected = 1;
    b.seed = 99;
    b.tintColor[1] = 0.5f;
    c.width = 7;
    std::vector<uint8_t> bytes = RecordChunk(a);
    host::ChunkWriter other;
    other.Begin(0x0200);
    other.Write("xyz", 3);
    other.End();
    other.Begin(0x0300);  // a record inside another chunk is not the object's
    // Written between Begin and End, so the length of chunk 0x0300 covers the whole nested record
    // chunk.
    Append(other.Bytes(), RecordChunk(c));
    other.End();
    Append(bytes, other.Bytes());
    Append(bytes, RecordChunk(b));
    // Half a record, 60 of 120 bytes. The complete one after it would load if reading went on past
    // the error.
    Append(bytes, RecordChunk(c, 60));
    Append(bytes, RecordChunk(c));

    auto* o = static_cast<Object*>(Make("Cardels"));
    EXPECT_EQ(host::LoadObjectData(o, bytes), IO_ERROR);
    // The records read before the error are kept.
    EXPECT_TRUE(SameBytes(Records(o), {a, b}));
}

TEST_F(CardelsPersistence, NoRecordsLoadAnEmptyStoreThatEvaluatesToOneDefaultCardel) {
    auto* o = static_cast<Object*>(Make("Cardels"));
    EXPECT_EQ(host::LoadObjectData(o, {}), IO_OK);
    // Checked before `MeshOf`, because evaluating is what adds the default cardel to the store.
    EXPECT_EQ(Data(o)->NumCardels(), 0);
    Mesh m = MeshOf(o);
    EXPECT_EQ(m.getNumVerts(), 12);
    std::vector<TCardel> r = Records(o);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].pos, Point3(0, 0, 0));
    EXPECT_EQ(r[0].width, 20.0f);
    EXPECT_EQ(r[0].height, 30.0f);
    EXPECT_EQ(r[0].matID, 1);
    EXPECT_EQ(r[0].selected, 1);
    EXPECT_EQ(r[0].rotation, 1.5707964f);
}

TEST_F(CardelsPersistence, AClonesStoreIsAByteCopyAndItsMeshIsBuiltAfresh) {
    INode* n = NewNode();
    INode* path = NewNode();
    Object* o = ObjectOf(n);
    AddAt(o, {0, 40});
    MeshOf(o);
    ASSERT_EQ(o->ReplaceReference(5, path), REF_SUCCEED);
    // Set after the original's mesh was built, so a clone that reused that mesh would show the
    // wrong face count below.
    o->GetParamBlock(0)->SetValue(2, 0, 3);

    auto* c = dynamic_cast<Object*>(CloneRefHierarchy(o));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ClassID(), CARDELS_CLASS_ID);
    EXPECT_TRUE(SameBytes(Records(c), Records(o)));
    EXPECT_EQ(c->GetReference(5), path) << "nodes stay shared";
    EXPECT_EQ(c->GetParamBlock(2)->GetINode(0), path) << "the clone's block reads the clone's reference";
    for (int b = 0; b < 3; ++b) {
        EXPECT_NE(c->GetParamBlock(b), o->GetParamBlock(b));
        ASSERT_NE(c->GetParamBlock(b), nullptr);
    }
    EXPECT_EQ(c->GetParamBlock(0)->GetInt(2), 3);
    // Validity is a single instant, as the clone has not built a mesh yet.
    EXPECT_EQ(c->ObjectValidity(Frame(2)), Interval(Frame(2), Frame(2)));
    // Per cardel 2 * 16 * 2 + 2 = 66 faces, so 132 for the two.
    EXPECT_EQ(MeshOf(c).getNumFaces(), 2 * (2 * 16 * 2 + 2)) << "two cardels at tesselate 3";
    // No node holds the clone, so the test has to let it go itself.
    c->MaybeAutoDelete();
}
}  // namespace
