#pragma once
#include "shared/host/ClassDesc.h"
#include "shared/host/Mesh.h"
#include "shared/host/Object.h"

namespace host {
// A built-in geometric object whose mesh follows from its one parameter
// block (reference 0). The mesh is made when asked for at a time outside
// the last one's validity or after a parameter changed, and answers
// evaluation, conversion to a triangle object, bounding boxes and the
// render mesh.
class ParamMeshObject : public GeomObject {
public:
    // `nodeName` is the base name of new nodes; blocks are made unless loading.
    ParamMeshObject(ClassDesc2& desc, const char* nodeName, bool loading);
    ~ParamMeshObject() override;

    Class_ID ClassID() override { return desc_.ClassID(); }
    void GetClassName(MSTR& s) override { s = desc_.ClassName(); }
    const TCHAR* GetObjectName() override { return desc_.ClassName(); }
    void InitNodeName(MSTR& s) override { s = nodeName_; }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle t) override;
    int NumSubs() override { return 1; }
    Animatable* SubAnim(int i) override { return GetReference(i); }
    MSTR SubAnimName(int) override { return "Parameters"; }
    int SubNumToRefNum(int i) override { return i; }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? pblock_ : nullptr; }
    IParamBlock2* GetParamBlockByID(BlockID id) override { return id == 0 ? pblock_ : nullptr; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage msg) override;
    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override;

    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    Interval ObjectValidity(TimeValue t) override;
    int CanConvertToType(Class_ID id) override;
    Object* ConvertToType(TimeValue t, Class_ID id) override;
    void GetLocalBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
    void GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm, BOOL useSel) override;
    BOOL PolygonCount(TimeValue t, int& numFaces, int& numVerts) override;
    // The object's own mesh, valid until the next change (needDelete FALSE).
    Mesh* GetRenderMesh(TimeValue t, INode* inode, View& view, BOOL& needDelete) override;
    ReferenceTarget* Clone(RemapDir& remap) override;

protected:
    // Makes the mesh at t from the block, narrowing `valid` by what it reads.
    virtual void BuildMesh(TimeValue t, IParamBlock2* pb, Mesh& mesh, Interval& valid) = 0;

private:
    Mesh& MeshAt(TimeValue t);

    ClassDesc2& desc_;
    const char* nodeName_;
    IParamBlock2* pblock_ = nullptr;
    Mesh mesh_;
    Interval valid_ = NEVER;
};

// The class descriptor of a built-in geometric object class: public, under
// "Standard Primitives", with the host module's strings and dialogs.
class ParamMeshObjectDesc : public ClassDesc2 {
public:
    using Maker = ParamMeshObject* (*)(bool loading);
    ParamMeshObjectDesc(const char* name, const char* internalName, Class_ID id, Maker make)
        : name_(name), internalName_(internalName), id_(id), make_(make) {}
    int IsPublic() override { return TRUE; }
    void* Create(BOOL loading) override { return static_cast<Animatable*>(make_(loading != FALSE)); }
    const TCHAR* ClassName() override { return name_; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    Class_ID ClassID() override { return id_; }
    const TCHAR* Category() override { return "Standard Primitives"; }
    const TCHAR* InternalName() override { return internalName_; }
    HINSTANCE HInstance() override;

private:
    const char *name_, *internalName_;
    Class_ID id_;
    Maker make_;
};
}  // namespace host
