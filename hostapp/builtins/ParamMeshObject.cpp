/*
 * Caches a mesh built from the parameter block together with the interval it holds for. Bounding
 * boxes, conversion, counts and the render mesh all go through MeshAt, which calls the subclass's
 * BuildMesh only when the time lies outside `valid_`. A change in the block empties that interval,
 * so the next request builds again.
 */
#include "ParamMeshObject.h"
#include "Builtins.h"
#include "shared/host/INode.h"
#include "shared/host/ParamBlock2.h"
#include "shared/host/TriObject.h"

namespace host {
ParamMeshObject::ParamMeshObject(ClassDesc2& desc, const char* nodeName, bool loading)
    : desc_(desc), nodeName_(nodeName) {
    if (!loading) desc_.MakeAutoParamBlocks(this);
}

ParamMeshObject::~ParamMeshObject() { DeleteAllRefs(); }

RefTargetHandle ParamMeshObject::GetReference(int i) { return i == 0 ? pblock_ : nullptr; }

void ParamMeshObject::SetReference(int i, RefTargetHandle t) {
    if (i == 0) pblock_ = static_cast<IParamBlock2*>(t);
}

RefResult ParamMeshObject::NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage msg) {
    // Only the interval is dropped here; several changes in a row thus cost a single build at the
    // next request.
    if (msg == REFMSG_CHANGE) valid_ = NEVER;
    return REF_SUCCEED;
}

void ParamMeshObject::BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) {
    desc_.BeginEditParams(ip, this, flags, prev);
}

void ParamMeshObject::EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) {
    desc_.EndEditParams(ip, this, flags, next);
}

Mesh& ParamMeshObject::MeshAt(TimeValue t) {
    if (valid_.InInterval(t)) return mesh_;
    // Valid only once built: a build that throws (out of memory, a mesh too
    // large to hold) leaves an empty mesh that is built again next time.
    valid_ = NEVER;
    Interval valid = FOREVER;
    try {
        if (pblock_) BuildMesh(t, pblock_, mesh_, valid);
        else mesh_.FreeAll();
    } catch (...) {
        mesh_.FreeAll();
        throw;
    }
    // Should the build return an interval without t, the mesh counts for that instant alone, so
    // callers still get a validity that contains the time they asked for.
    valid_ = valid.InInterval(t) ? valid : Interval(t, t);
    return mesh_;
}

Interval ParamMeshObject::ObjectValidity(TimeValue t) {
    // `valid_` describes time t only once MeshAt has run, so the mesh is built even if just the
    // interval is wanted.
    MeshAt(t);
    return valid_;
}

int ParamMeshObject::CanConvertToType(Class_ID id) {
    return id == triObjectClassID || id == defObjectClassID || id == mapObjectClassID;
}

Object* ParamMeshObject::ConvertToType(TimeValue t, Class_ID id) {
    if (!CanConvertToType(id)) return nullptr;
    TriObject* tri = CreateNewTriObject();
    // The triangle object gets its own copy, which later rebuilds leave alone. MeshAt has to come
    // before `valid_` is read on the next line.
    tri->mesh = MeshAt(t);
    tri->SetChannelValidities(ALL_CHANNELS, valid_);
    return tri;
}

void ParamMeshObject::GetLocalBoundBox(TimeValue t, INode*, ViewExp*, Box3& box) { box = MeshAt(t).getBoundingBox(); }

void ParamMeshObject::GetWorldBoundBox(TimeValue t, INode* inode, ViewExp*, Box3& box) {
    // Without a node the box stays in object space.
    box = MeshAt(t).getBoundingBox() * (inode ? inode->GetObjectTM(t) : Matrix3());
}

void ParamMeshObject::GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm, BOOL) { box = MeshAt(t).getBoundingBox(tm); }

BOOL ParamMeshObject::PolygonCount(TimeValue t, int& numFaces, int& numVerts) {
    const Mesh& m = MeshAt(t);
    numFaces = m.getNumFaces();
    numVerts = m.getNumVerts();
    return TRUE;
}

Mesh* ParamMeshObject::GetRenderMesh(TimeValue t, INode*, View&, BOOL& needDelete) {
    needDelete = FALSE;
    return &MeshAt(t);
}

HINSTANCE ParamMeshObjectDesc::HInstance() { return HostModule(); }

ReferenceTarget* ParamMeshObject::Clone(RemapDir& remap) {
    // Create hands out an Animatable pointer as void*, so it must be cast back to exactly that
    // type before the dynamic_cast. TRUE keeps it from making a block, as the cloned one is
    // attached below.
    auto* c = dynamic_cast<ParamMeshObject*>(static_cast<Animatable*>(desc_.Create(TRUE)));
    if (!c) return nullptr;
    c->ReplaceReference(0, remap.CloneRef(pblock_));
    BaseClone(this, c, remap);
    return c;
}
}  // namespace host
