#pragma once
#include "TCardelsParams.h"
#include "cardels/object/core/BuildMesh.h"
#include "cardels/object/core/CardelStore.h"
#include "shared/CardelsObject.h"
#include "shared/host/FunctionPublishing.h"
#include "shared/host/Mesh.h"
#include "shared/host/Object.h"
#include "shared/host/RefSlots.h"

class IParamBlock2;
class Mtl;

// The Cardels object: an ordered store of cardels built into one triangle
// mesh. It publishes the `subcardels` scripting interface and shows the
// rest of the suite its records, layout block and general values
// (ICardelsObject). The mesh is a cache: any change of the store or of a
// parameter makes it invalid, and the next evaluation rebuilds it.
//
// Creation mode, sub-object editing, the rollouts' dialog procedures and the
// creation tools join this class in files of their own; they change the
// store and then call Refresh().
class TCardels : public GeomObject, public FPMixinInterface, public ICardelsObject {
public:
    // `loading`: a scene file fills the object, so its blocks arrive through
    // the references instead of being made here.
    explicit TCardels(bool loading = false);
    ~TCardels() override;

    // ---- identity
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    Class_ID ClassID() override { return CARDELS_CLASS_ID; }
    void GetClassName(MSTR& s) override;
    const TCHAR* GetObjectName() override;
    void InitNodeName(MSTR& s) override;
    void DeleteThis() override { delete this; }
    BaseInterface* GetInterface(Interface_ID id) override;
    void* GetInterface(ULONG id) override;
    FPInterfaceDesc* GetDesc() override;

    // ---- parameter blocks, references, sub-animatables
    int NumParamBlocks() override { return kNumBlocks; }
    IParamBlock2* GetParamBlock(int i) override;
    IParamBlock2* GetParamBlockByID(BlockID id) override { return GetParamBlock(id); }
    int NumRefs() override { return refs_.kCount; }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    int NumSubs() override { return 2; }
    Animatable* SubAnim(int i) override;
    MSTR SubAnimName(int i) override;
    int SubNumToRefNum(int i) override;
    RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;

    // ---- persistence and copies
    int Save(ISave* isave) override;
    int Load(ILoad* iload) override;
    ReferenceTarget* Clone(RemapDir& remap) override;

    // ---- evaluation
    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    Interval ObjectValidity(TimeValue t) override;
    int CanConvertToType(Class_ID obtype) override;
    Object* ConvertToType(TimeValue t, Class_ID obtype) override;
    Mesh* GetRenderMesh(TimeValue t, INode* inode, View& view, BOOL& needDelete) override;
    int RenderBegin(TimeValue t, ULONG flags = 0) override;
    int RenderEnd(TimeValue t) override;
    void FreeCaches() override;
    int IsRenderable() override { return TRUE; }
    void GetLocalBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
    void GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE) override;
    BOOL PolygonCount(TimeValue t, int& numFaces, int& numVerts) override;

    // ---- command panel
    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override;

    // ---- the object's own operations
    // Rebuilds the mesh from the store and the parameters at t; the mesh's
    // validity becomes the intersection of the values' validities. Answers
    // the number of cardels built.
    int BuildMesh(TimeValue t);
    // Builds when t lies outside the mesh's validity. The render-only host
    // builds at its current time unless a render is running.
    void UpdateMesh(TimeValue t);
    // After the store changed: rebuild at the current time, tell the
    // dependents and redraw.
    void Refresh();
    void InvalidateMesh() { meshValid_ = NEVER; }
    CardelStore& Store() { return store_; }
    CardelDefaults& Defaults() { return defaults_; }
    const Mesh& GetMesh() const { return mesh_; }
    IParamBlock2* GenBlock() { return GetParamBlock(kGenParams); }
    IParamBlock2* TransformBlock() { return GetParamBlock(kTransformParams); }
    IParamBlock2* ToolsBlock() { return GetParamBlock(kToolsParams); }

    // ---- ICardelsObject
    int NumCardels() override { return store_.Count(); }
    const TCardel* Cardels() override { return store_.begin(); }
    void AppendCardel(const TCardel& c) override { store_.Append(c); }
    void SetDefaults(float width, float height, int matID) override { defaults_ = {width, height, matID}; }
    TCardelsLayout& Layout() override { return layout_; }
    CardelsGeneralValues GeneralValues(TimeValue t, Interval* valid = nullptr) override;

protected:
    FPStatus _dispatch_fn(FunctionID fid, TimeValue t, FPValue& result, FPParams* p) override;

private:
    BuildParams ReadBuildParams(TimeValue t, Interval& valid);

    RefSlots<kNumRefs> refs_;
    CardelStore store_;
    CardelDefaults defaults_;
    Mesh mesh_;
    Interval meshValid_ = NEVER;
    TCardelsLayout layout_;
    bool rendering_ = false;  // between RenderBegin and RenderEnd
    HWND about_ = nullptr;    // the About page while the object is edited
};
