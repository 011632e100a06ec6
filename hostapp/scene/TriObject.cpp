/*
 * Wraps a triangle mesh as a scene object: it answers box, count and render requests straight from
 * the mesh, keeps one validity interval per channel, and saves the mesh as chunks of raw arrays.
 * ObjectValidity intersects the channel intervals, so narrowing one channel narrows the whole
 * object. Load accepts the chunks in whatever order they come, so checks between arrays wait until
 * the last one is read. The end of the file serves other object types too, with a render mesh made
 * by conversion and the deep copy of a modifier's context.
 */
#include "shared/host/TriObject.h"
#include "shared/host/ILoad.h"
#include "shared/host/INode.h"
#include "shared/host/Modifier.h"

namespace {
// These ids are the tags in the saved data that Load switches on, so renumbering one would make
// existing meshes unreadable.
constexpr USHORT kVerts = 0x0001, kFaces = 0x0002, kTVerts = 0x0003, kTVFaces = 0x0004, kFaceSel = 0x0005;

// The elements go out as raw bytes, which makes the memory layout of T part of the saved format.
// An empty array still gets its chunk, with nothing in it.
template <typename T>
void WriteArray(ISave* s, USHORT id, const std::vector<T>& v) {
    ULONG n;
    s->BeginChunk(id);
    if (!v.empty()) s->Write(v.data(), ULONG(v.size() * sizeof(T)), &n);
    s->EndChunk();
}

// The element count is worked out from the chunk's length: with 12-byte elements, 36 bytes give 3
// and 40 bytes are refused. An empty chunk gives an empty array without a read.
template <typename T>
bool ReadArray(ILoad* l, std::vector<T>& v) {
    ULONG len = l->CurChunkLength(), n;
    if (len % sizeof(T)) return false;
    v.resize(len / sizeof(T));
    return v.empty() || l->Read(v.data(), len, &n) == IO_OK;
}
}  // namespace

TriObject::TriObject() {
    for (Interval& v : chanValid_) v = FOREVER;
}
TriObject::~TriObject() = default;

Interval TriObject::ObjectValidity(TimeValue t) {
    Interval v = FOREVER;
    for (int c = 0; c < NUM_OBJ_CHANS; ++c) v &= ChannelValidity(t, c);
    return v;
}

// A channel number out of range answers FOREVER, which leaves an intersection unchanged.
Interval TriObject::ChannelValidity(TimeValue, int nchan) {
    return nchan >= 0 && nchan < NUM_OBJ_CHANS ? chanValid_[nchan] : FOREVER;
}

void TriObject::SetChannelValidity(int nchan, Interval v) {
    if (nchan >= 0 && nchan < NUM_OBJ_CHANS) chanValid_[nchan] = v;
}

// Narrows where SetChannelValidity replaces: a channel valid over 0..100 updated with 50..200 ends
// up valid over 50..100.
void TriObject::UpdateValidity(int nchan, Interval v) {
    if (nchan >= 0 && nchan < NUM_OBJ_CHANS) chanValid_[nchan] &= v;
}

void TriObject::SetChannelValidities(ChannelMask channels, Interval v) {
    for (int c = 0; c < NUM_OBJ_CHANS; ++c)
        if (channels & (1u << c)) chanValid_[c] = v;
}

int TriObject::CanConvertToType(Class_ID obtype) {
    return obtype == triObjectClassID || obtype == defObjectClassID || obtype == mapObjectClassID;
}

// The result is this very object, not a copy, so a caller that deletes its conversions must first
// compare the pointer with the source.
Object* TriObject::ConvertToType(TimeValue, Class_ID obtype) { return CanConvertToType(obtype) ? this : nullptr; }

void TriObject::GetDeformBBox(TimeValue, Box3& box, Matrix3* tm, BOOL) { box = mesh.getBoundingBox(tm); }

void TriObject::GetLocalBoundBox(TimeValue, INode*, ViewExp*, Box3& box) { box = mesh.getBoundingBox(); }

void TriObject::GetWorldBoundBox(TimeValue t, INode* inode, ViewExp*, Box3& box) {
    Matrix3 tm = inode ? inode->GetObjectTM(t) : Matrix3();
    box = mesh.getBoundingBox() * tm;
}

BOOL TriObject::PolygonCount(TimeValue, int& numFaces, int& numVerts) {
    numFaces = mesh.getNumFaces();
    numVerts = mesh.getNumVerts();
    return TRUE;
}

// The mesh is lent, not given: needDelete is FALSE because the caller gets the object's own mesh.
Mesh* TriObject::GetRenderMesh(TimeValue, INode*, View&, BOOL& needDelete) {
    needDelete = FALSE;
    return &mesh;
}

ReferenceTarget* TriObject::Clone(RemapDir& remap) {
    TriObject* c = new TriObject;
    c->mesh = mesh;
    for (int i = 0; i < NUM_OBJ_CHANS; ++i) c->chanValid_[i] = chanValid_[i];
    BaseClone(this, c, remap);
    return c;
}

int TriObject::Save(ISave* s) {
    WriteArray(s, kVerts, mesh.verts);
    WriteArray(s, kFaces, mesh.faces);
    WriteArray(s, kTVerts, mesh.tVerts);
    WriteArray(s, kTVFaces, mesh.tvFace);
    // The face selection is spread out to one byte per face, 0 or 1, so it can go through
    // WriteArray like the other arrays.
    std::vector<uint8_t> sel(size_t(mesh.faceSel.GetSize()));
    for (size_t i = 0; i < sel.size(); ++i) sel[i] = mesh.faceSel[int(i)];
    WriteArray(s, kFaceSel, sel);
    return IO_OK;
}

int TriObject::Load(ILoad* l) {
    IOResult r;
    std::vector<uint8_t> sel;
    // A mesh that fails to read is left empty, never half read.
    auto fail = [&] {
        mesh.FreeAll();
        return IO_ERROR;
    };
    while ((r = l->OpenChunk()) == IO_OK) {
        bool ok = true;
        switch (l->CurChunkID()) {
        case kVerts: ok = ReadArray(l, mesh.verts); break;
        case kFaces: ok = ReadArray(l, mesh.faces); break;
        case kTVerts: ok = ReadArray(l, mesh.tVerts); break;
        case kTVFaces: ok = ReadArray(l, mesh.tvFace); break;
        case kFaceSel: ok = ReadArray(l, sel); break;
        default: break;
        }
        // The chunk is closed before a failed read is acted on, so each opened chunk has its
        // close.
        l->CloseChunk();
        if (!ok) return fail();
    }
    if (r != IO_END) return fail();
    // Counts must fit the mesh's int counts, and indices stay inside the
    // arrays whatever the file said.
    constexpr size_t kMaxCount = size_t(INT32_MAX);
    // tvFace needs no limit of its own, since it must turn out empty or as long as faces.
    if (mesh.verts.size() > kMaxCount || mesh.faces.size() > kMaxCount || mesh.tVerts.size() > kMaxCount)
        return fail();
    // Indices are unsigned, so one comparison is enough: with 8 vertices, 7 passes and 8 fails the
    // load.
    for (Face& f : mesh.faces)
        for (DWORD& v : f.v)
            if (v >= mesh.verts.size()) return fail();
    for (TVFace& f : mesh.tvFace)
        for (DWORD& v : f.t)
            if (v >= mesh.tVerts.size()) return fail();
    // Texture faces pair with faces by index, so there are either none or exactly as many.
    if (!mesh.tvFace.empty() && mesh.tvFace.size() != mesh.faces.size()) return fail();
    mesh.faceSel.SetSize(mesh.getNumFaces());
    for (size_t i = 0; i < sel.size() && i < mesh.faces.size(); ++i) mesh.faceSel.Set(int(i), sel[i] != 0);
    return IO_OK;
}

TriObject* CreateNewTriObject() { return new TriObject; }

// ---- what the binding declares for every object

Interval ObjectState::Validity(TimeValue t) const {
    Interval v = obj ? obj->ObjectValidity(t) : FOREVER;
    if (tm) v &= tmvalid;
    return v;
}

// The mesh is copied because tri, which gives access to the converted object, ends with this call.
// The caller owns the copy, as needDelete says; a failed conversion gives null with needDelete
// FALSE.
Mesh* GeomObject::GetRenderMesh(TimeValue t, INode*, View&, BOOL& needDelete) {
    needDelete = FALSE;
    TriObjectOf tri(this, t);
    if (!tri) return nullptr;
    needDelete = TRUE;
    return new Mesh(tri->mesh);
}

// Each context deletes its three pointers, so a copy must have its own; sharing them would delete
// them twice.
ModContext::ModContext(const ModContext& o)
    : tm(o.tm ? new Matrix3(*o.tm) : nullptr), box(o.box ? new Box3(*o.box) : nullptr),
      localData(o.localData ? o.localData->Clone() : nullptr) {}

ModContext::~ModContext() {
    delete tm;
    delete box;
    delete localData;
}
