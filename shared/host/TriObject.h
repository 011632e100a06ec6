#pragma once
#include "Mesh.h"
#include "Object.h"

// The host's triangle-mesh object: a mesh and one validity interval per
// channel. Modifiers whose input type is triObjectClassID receive one.
class HOST_API TriObject : public GeomObject {
public:
    Mesh mesh;

    TriObject();
    ~TriObject() override;

    Class_ID ClassID() override { return triObjectClassID; }
    void GetClassName(MSTR& s) override { s = "Editable Mesh"; }
    const TCHAR* GetObjectName() override { return "Mesh"; }
    void InitNodeName(MSTR& s) override { s = "Mesh"; }
    Mesh& GetMesh() { return mesh; }

    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    Interval ObjectValidity(TimeValue t) override;
    Interval ChannelValidity(TimeValue t, int nchan) override;
    void SetChannelValidity(int nchan, Interval v);
    // Narrows a channel's validity.
    void UpdateValidity(int nchan, Interval v);
    void SetChannelValidities(ChannelMask channels, Interval v);

    int CanConvertToType(Class_ID obtype) override;
    Object* ConvertToType(TimeValue t, Class_ID obtype) override;
    BOOL IsSubClassOf(Class_ID classID) override { return classID == triObjectClassID; }

    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE) override;
    void GetLocalBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
    void GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
    BOOL PolygonCount(TimeValue t, int& numFaces, int& numVerts) override;
    Mesh* GetRenderMesh(TimeValue t, INode* inode, View& view, BOOL& needDelete) override;

    ReferenceTarget* Clone(RemapDir& remap) override;
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    int Save(ISave* isave) override;
    int Load(ILoad* iload) override;

private:
    Interval chanValid_[NUM_OBJ_CHANS];
};

// A new, empty triangle object.
HOST_API TriObject* CreateNewTriObject();

// An object's triangle mesh at a time, converting when the object is not a
// triangle object itself. The converted copy, when one was made, belongs to
// this value and goes with it, on every path out of the caller.
//
//     TriObjectOf tri(obj, t);
//     if (!tri) return;              // the object cannot be turned into a mesh
//     Use(tri->mesh);
class TriObjectOf {
public:
    TriObjectOf(Object* obj, TimeValue t) {
        if (!obj) return;
        if (obj->IsSubClassOf(triObjectClassID)) {
            tri_ = static_cast<TriObject*>(obj);
            return;
        }
        if (!obj->CanConvertToType(triObjectClassID)) return;
        Object* c = obj->ConvertToType(t, triObjectClassID);
        if (c && c != obj) copy_ = c;
        tri_ = dynamic_cast<TriObject*>(c);
    }
    ~TriObjectOf() {
        if (copy_) copy_->DeleteThis();
    }
    TriObjectOf(const TriObjectOf&) = delete;
    TriObjectOf& operator=(const TriObjectOf&) = delete;

    explicit operator bool() const { return tri_ != nullptr; }
    TriObject* operator->() const { return tri_; }
    TriObject* get() const { return tri_; }
    // True when the mesh is a copy made for this value.
    bool converted() const { return copy_ != nullptr; }

private:
    TriObject* tri_ = nullptr;
    Object* copy_ = nullptr;
};
