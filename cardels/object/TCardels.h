#pragma once
#include "TCardelsParams.h"
#include "cardels/object/core/BuildMesh.h"
#include "cardels/object/core/CardelStore.h"
#include "cardels/object/core/MeshEdges.h"
#include "shared/CardelsObject.h"
#include "shared/host/FunctionPublishing.h"
#include "shared/host/INode.h"
#include "shared/host/Mesh.h"
#include "shared/host/Object.h"
#include "shared/host/RefSlots.h"
#include <memory>
#include <vector>

class AttachPickMode;
class CardelsDelEvent;
class CreatePlaneMode;
class IParamBlock2;
class Mtl;
struct TCardelsEditModes;

// The Cardels object: an ordered store of cardels built into one triangle
// mesh. It publishes the `subcardels` scripting interface and shows the
// rest of the suite its records, layout block and general values
// (ICardelsObject). The mesh is a cache: any change of the store or of a
// parameter makes it invalid, and the next evaluation rebuilds it.
//
// Its display and hit testing (TCardelsDisplay.cpp), sub-object editing
// (SubCardelEditing.cpp), editing in the command panel (TCardelsEditParams.cpp),
// the creation mode, the rollouts' dialog procedures and the creation tools
// join this class in files of their own; they change the store and then call
// Refresh().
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

    // ---- viewports (TCardelsDisplay.cpp)
    int Display(TimeValue t, INode* inode, ViewExp* vpt, int flags) override;
    int HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p, ViewExp* vpt) override;
    void Snap(TimeValue t, INode* inode, SnapInfo* snap, IPoint2* p, ViewExp* vpt) override;
    CreateMouseCallBack* GetCreateMouseCallBack() override;

    // ---- sub-object editing (SubCardelEditing.cpp): level 1 is the cardels
    void ActivateSubobjSel(int level, XFormModes& modes) override;
    int HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p, ViewExp* vpt,
                ModContext* mc) override;
    void SelectSubComponent(HitRecord* hitRec, BOOL selected, BOOL all, BOOL invert = FALSE) override;
    void ClearSelection(int selLevel) override;
    void SelectAll(int selLevel) override;
    void InvertSelection(int selLevel) override;
    int SubObjectIndex(HitRecord* hitRec) override;
    int NumSubObjTypes() override { return 1; }
    ISubObjType* GetSubObjType(int i) override;
    void GetSubObjectCenters(SubObjAxisCallback* cb, TimeValue t, INode* node, ModContext* mc) override;
    void GetSubObjectTMs(SubObjAxisCallback* cb, TimeValue t, INode* node, ModContext* mc) override;
    void Move(TimeValue t, Matrix3& partm, Matrix3& tmAxis, Point3& val, BOOL localOrigin = FALSE) override;
    void Rotate(TimeValue t, Matrix3& partm, Matrix3& tmAxis, Quat& val, BOOL localOrigin = FALSE) override;
    void Scale(TimeValue t, Matrix3& partm, Matrix3& tmAxis, Point3& val, BOOL localOrigin = FALSE) override;
    void CloneSelSubComponents(TimeValue t) override;
    // The Delete key at level 1: the selected cardels go, the last one never.
    void DeleteSelectedCardels();
    int SubObjectLevel() const { return level_; }
    // Set while the creation callback places the first cardel: the object does not snap.
    bool Creating() const { return creating_; }
    void SetCreating(bool on) { creating_ = on; }

    // ---- command panel (TCardelsEditParams.cpp)
    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override;
    // The object being edited and the host's interface, while an object's
    // parameters are open (one at a time).
    static TCardels* EditObject() { return editObj_; }
    static IObjParam* EditInterface() { return editIp_; }
    // The general rollout while it is open (null otherwise).
    HWND GeneralRollout() const { return hGen_; }
    void SetGeneralRollout(HWND h) { hGen_ = h; }
    // The creation mode while the parameters are open (null otherwise).
    CreatePlaneMode* CreateMode();
    // The attach pick mode while the parameters are open (null otherwise).
    AttachPickMode* AttachMode();
    // The selection spinners show the selected cardels' common values
    // (TCardelsDlgProcs.cpp).
    void ShowSelectionValues();
    // The randomness and tools rollouts while they are open (null otherwise).
    HWND RandomnessRollout() const { return hRandom_; }
    void SetRandomnessRollout(HWND h) { hRandom_ = h; }
    HWND ToolsRollout() const { return hTools_; }
    void SetToolsRollout(HWND h) { hTools_ = h; }

    // ---- the rollouts' store commands (TCardelsCommands.cpp), each after
    // the user confirmed it: the random size, material and angle the
    // viewport shows become the stored ones (random options off); the
    // autosize (and random scale) size becomes the stored one (autosize
    // off); every cardel takes a new seed.
    void StoreValues();
    void StoreAutosize();
    void ReseedAll();

    // ---- the creation tools (CreationTools.cpp, ConvertSelection.cpp,
    // AttachCardels.cpp): each one undo step of this object's cardels.
    // Cardels along the picked path, evenly spaced or at its points; one at
    // each node's pivot; the selected cardels split off into one new object
    // or one object each; the cardels of other Cardels objects taken over
    // (their nodes deleted).
    void PathTool(TimeValue t);
    void ObjectsPositionsTool(TimeValue t, const INodeTab& nodes);
    void ConvertSelection(TimeValue t, bool perCardel);
    void Attach(const INodeTab& nodes);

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
    // Records the store once a drag (of a transform tool or of a selection
    // spinner), for the undo hold that is open.
    void HoldOnce(TimeValue t);
    void InvalidateMesh() { meshValid_ = NEVER; }
    CardelStore& Store() { return store_; }
    CardelDefaults& Defaults() { return defaults_; }
    const Mesh& GetMesh() const { return mesh_; }
    IParamBlock2* GenBlock() { return GetParamBlock(kGenParams); }
    IParamBlock2* TransformBlock() { return GetParamBlock(kTransformParams); }
    IParamBlock2* ToolsBlock() { return GetParamBlock(kToolsParams); }

    // ---- ICardelsObject
    int NumCardels() override { return store_.count(); }
    const TCardel* Cardels() override { return store_.begin(); }
    void AppendCardel(const TCardel& c) override { store_.append(c); }
    void SetDefaults(float width, float height, int matID) override { defaults_ = {width, height, matID}; }
    TCardelsLayout& Layout() override { return layout_; }
    CardelsGeneralValues GeneralValues(TimeValue t, Interval* valid = nullptr) override;

protected:
    FPStatus _dispatch_fn(FunctionID fid, TimeValue t, FPValue& result, FPParams* p) override;

private:
    BuildParams ReadBuildParams(TimeValue t, Interval& valid);
    // After a selection change: spinners, face selection, dependents.
    void SelectionChanged();
    const std::vector<MeshEdge>& Edges();

    RefSlots<kNumRefs> refs_;
    CardelStore store_;
    CardelDefaults defaults_;
    Mesh mesh_;
    Interval meshValid_ = NEVER;
    TCardelsLayout layout_;
    bool rendering_ = false;  // between RenderBegin and RenderEnd
    HWND about_ = nullptr;    // the About page while the object is edited
    HWND hGen_ = nullptr;     // the general rollout while the object is edited
    HWND hRandom_ = nullptr;  // the randomness rollout while the object is edited
    HWND hTools_ = nullptr;   // the tools rollout while the object is edited
    int level_ = 0;           // sub-object level: 0 the object, 1 its cardels
    bool creating_ = false;
    std::unique_ptr<CardelsDelEvent> delEvent_;
    std::unique_ptr<TCardelsEditModes> modes_;  // while the parameters are open
    // The mesh's edge list for the sub-object display, made again after a build.
    std::vector<MeshEdge> edges_;
    bool edgesValid_ = false;

    static TCardels* editObj_;
    static IObjParam* editIp_;
};
