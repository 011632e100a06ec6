#pragma once
#include "ArboraParams.h"
#include "shared/host/ArboraObject.h"
#include "shared/host/Mesh.h"
#include "shared/host/Object.h"
#include "shared/host/RefSlots.h"
#include <vector>

class INode;

namespace host::arbora {
// The sibling product's tree-scatter object as this host stands it in: it
// scatters its trees over a rectangle around its pivot, varies each from its
// seed, can keep only the trees its camera sees and turn them to it, and
// builds one mesh with every tree laid out as a cardel is. The suite reads
// it through IArboraObject and its blocks (shared/host/ArboraObject.h).
//
// The trees are in world space, so the object follows the node that holds
// it: the first node found among its dependents (an instance in two nodes
// lays its trees out for one of them). Whatever a build read (its blocks,
// the camera's transform and field of view, the node's transform) is
// checked at every request, and the trees are laid out again when any of it
// changed.
class Arbora : public GeomObject, public IArboraObject {
public:
    explicit Arbora(bool loading);
    ~Arbora() override;

    Class_ID ClassID() override { return ARBORA_CLASS_ID; }
    void GetClassName(MSTR& s) override { s = "Arbora"; }
    const TCHAR* GetObjectName() override { return "Arbora"; }
    void InitNodeName(MSTR& s) override { s = "Arbora"; }
    using GeomObject::GetInterface;
    void* GetInterface(ULONG id) override;

    int NumRefs() override { return kNumRefs; }
    RefTargetHandle GetReference(int i) override { return refs_.Get(i); }
    void SetReference(int i, RefTargetHandle t) override { refs_.Set(i, t); }
    int NumSubs() override { return kNumRefs; }
    Animatable* SubAnim(int i) override { return refs_.Get(i); }
    MSTR SubAnimName(int i) override;
    int SubNumToRefNum(int i) override { return i >= 0 && i < kNumRefs ? i : -1; }
    int NumParamBlocks() override { return kNumRefs; }
    IParamBlock2* GetParamBlock(int i) override { return refs_.As<IParamBlock2>(i); }
    IParamBlock2* GetParamBlockByID(BlockID id) override { return GetParamBlock(id); }
    RefResult NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID&, RefMessage msg) override;
    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override;
    ReferenceTarget* Clone(RemapDir& remap) override;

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

    // IArboraObject
    const std::vector<ArboraTree>& Trees(TimeValue t) override;
    int NumNames() override;
    const TCHAR* GetName(int i) override;
    Mtl* AutosizeMaterial() override;
    int FacesPerItem() override;
    int NumItems() override { return int(Built().trees_.size()); }
    int RectanglesPerItem() override { return Built().planes_; }
    int FacesPerRectangle() override { return 2; }
    bool VerticalShadow() override { return Built().vshadow_; }
    bool HorizontalShadow() override { return Built().hshadow_; }
    bool ShadowsOff() override { return Built().shadingOff_; }
    int ItemTintFactor(int item) override;
    Color ItemTintColor(int item) override;

private:
    // What a build read besides its blocks: a change of either lays the
    // trees out again even within the build's validity.
    struct Placement {
        Matrix3 objectTM;
        bool hasCamera = false;
        Matrix3 cameraTM;
        float fov = 0;
        bool operator==(const Placement& o) const {
            return objectTM == o.objectTM && hasCamera == o.hasCamera && cameraTM == o.cameraTM && fov == o.fov;
        }
    };
    // The object as last built; built once at the current time if it never
    // was. Shading reads the mesh facts from several threads at once, after
    // the renderer built the mesh, so they never build then.
    Arbora& Built();
    // Brings the trees and the mesh up to date at t (ArboraLayout.cpp).
    void Update(TimeValue t, INode* node = nullptr);
    void Build(TimeValue t, const Placement& at, INode* camera);
    Placement PlacementAt(TimeValue t, INode* node, INode*& camera);
    // The node that holds this object, directly or below a modifier stack.
    INode* HoldingNode();
    IParamBlock2* Block(BlockID id) { return GetParamBlock(id); }

    RefSlots<kNumRefs> refs_;
    Mesh mesh_;
    Interval valid_ = NEVER;
    bool built_ = false;
    Placement placement_;
    std::vector<ArboraTree> trees_;
    std::vector<std::pair<int, Color>> tints_;  // per item: factor (percent) and colour
    int planes_ = 2;
    bool vshadow_ = true, hshadow_ = true, shadingOff_ = false;
};

// Registers the class with the host.
void RegisterArbora();
}  // namespace host::arbora
