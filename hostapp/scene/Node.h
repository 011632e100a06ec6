/*
 * Gives the scene tree its concrete node: a place under a parent, an object with its world-space
 * modifiers, a transform with an object offset, a material and display flags. Two kinds of link
 * meet here. Parent and child pointers form the tree, while the controller, object, material and
 * modifiers are reference slots that other code can walk by number. NodeRestore and the scene
 * functions move nodes about through AttachChild, Detach and InsertChild, and the evaluated world
 * state is kept beside the node in a PipelineState.
 */
#pragma once
#include "Pipeline.h"
#include "hostapp/runtime/ReferenceSlotRules.h"
#include "shared/host/ClassDesc.h"
#include "shared/host/GraphicsWindow.h"
#include "shared/host/INode.h"
#include <memory>
#include <string>
#include <vector>

namespace host {
// The host's scene node. References: 0 the transform controller, 1 the
// object, 2 the material, 3 and up the bound world-space modifiers. The
// parent and children are the tree, not references.
class NodeImpl : public INode, public ReferenceSlotRules {
public:
    // True makes the scene's root, as Root() asks; DeleteNode refuses such a node. Object nodes
    // pass false.
    explicit NodeImpl(bool root = false);
    ~NodeImpl() override;

    void GetClassName(MSTR& s) override { s = "Node"; }
    // Points into name_, so a caller must copy the text if it needs it past a rename or the node's
    // end.
    const TCHAR* GetName() override { return name_.c_str(); }
    void SetName(const TCHAR* name) override;

    // Null for a node under no parent, such as a new one; TakeOut and DeleteNode then use Root()
    // instead.
    INode* GetParentNode() override { return parent_; }
    int NumberOfChildren() override { return int(children_.size()); }
    INode* GetChildNode(int i) override;
    // Has to take the child off its old parent's list: TakeOut and DeleteNode keep moving child 0
    // until NumberOfChildren() is zero, and would loop forever otherwise.
    void AttachChild(INode* child, int keepPos = 1) override;
    BOOL IsRootNode() override { return root_; }
    // Leaves the parent (the children stay with this node).
    void Detach();
    // Takes `child` back at its place among the children, keeping its
    // transform relative to this node (undo of a deletion).
    void InsertChild(NodeImpl* child, int index);
    // The child's place among the children; -1 when it is none of them.
    int ChildIndex(const NodeImpl* child) const;

    Object* GetObjectRef() override { return object_; }
    void SetObjectRef(Object* obj) override;
    int NumWSModifiers() override { return int(wsms_.size()); }
    Modifier* GetWSModifier(int i) override;
    void AddWSModifier(Modifier* mod) override;
    void DeleteWSModifier(int i) override;

    const ObjectState& EvalWorldState(TimeValue t, BOOL evalHidden = TRUE) override;

    Matrix3 GetNodeTM(TimeValue t, Interval* valid = nullptr) override;
    void SetNodeTM(TimeValue t, Matrix3& tm) override;
    Matrix3 GetObjectTM(TimeValue t, Interval* valid = nullptr) override;
    Matrix3 GetObjTMBeforeWSM(TimeValue t, Interval* valid = nullptr) override;
    Matrix3 GetObjTMAfterWSM(TimeValue t, Interval* valid = nullptr) override;
    Point3 GetObjOffsetPos() override { return offPos_; }
    void SetObjOffsetPos(Point3 p) override;
    Quat GetObjOffsetRot() override { return offRot_; }
    void SetObjOffsetRot(Quat q) override;
    Point3 GetObjOffsetScale() override { return offScale_; }
    void SetObjOffsetScale(Point3 s) override;
    Control* GetTMController() override { return tm_; }
    BOOL SetTMController(Control* c) override;
    INode* GetTarget() override;

    Mtl* GetMtl() override { return mtl_; }
    void SetMtl(Mtl* mtl) override;
    // Refills viewMtls_ on each call and returns its storage, so an earlier pointer must not be
    // used after another call.
    Material* Mtls() override;  // NodeMaterials.cpp
    // Matches the length of the Mtls() array: 1 without a material or with one that has no
    // sub-materials, 4 for one with four.
    int NumMtls() override;

    BOOL CastShadows() override { return castShadows_; }
    void SetCastShadows(BOOL on) override { castShadows_ = on != 0; }
    BOOL RcvShadows() override { return rcvShadows_; }
    void SetRcvShadows(BOOL on) override { rcvShadows_ = on != 0; }
    BOOL Renderable() override { return renderable_; }
    void SetRenderable(BOOL on) override { renderable_ = on != 0; }
    BOOL IsHidden() override { return hidden_; }
    void Hide(BOOL on) override { hidden_ = on != 0; }
    BOOL Selected() override { return selected_; }
    void SetSelected(bool on) { selected_ = on; }
    DWORD GetNodeLong() override { return nodeLong_; }
    void SetNodeLong(DWORD l) override { nodeLong_ = l; }
    ULONG GetHandle() override { return handle_; }
    ULONG GetRenderID() override { return renderID_; }
    void SetRenderID(ULONG id) override { renderID_ = id; }
    void InvalidateWS() override;

    // References.
    int NumRefs() override { return 3 + int(wsms_.size()); }
    // Slots 0 to 2 count even while empty, so with two world-space modifiers the range is 0 to 4.
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle t) override;
    bool AcceptsReference(int i, ReferenceTarget* target, std::string& accepts) override;
    RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID, RefMessage msg) override;
    // Having no dependents does not mean a node is unused, since the tree holds it without
    // references. NodeRestore relies on this: it drops every dependent and still needs the node
    // alive.
    bool AutoDeleteAllowed() override { return false; }

    ReferenceTarget* Clone(RemapDir& remap) override;
    int Save(ISave* s) override;
    int Load(ILoad* l) override;

private:
    Matrix3 OffsetTM() const;
    void ParentMoved();

    // Also picks the viewport colour while there is no material, so renaming a node can change its
    // colour.
    std::string name_;
    bool root_;
    NodeImpl* parent_ = nullptr;
    std::vector<NodeImpl*> children_;
    Control* tm_ = nullptr;
    Object* object_ = nullptr;
    Mtl* mtl_ = nullptr;
    std::vector<Material> viewMtls_;
    std::vector<Modifier*> wsms_;
    // Owned here, unlike the raw pointers in wsms_, which are counted as references.
    std::vector<std::unique_ptr<ModContext>> wsmContexts_;
    Point3 offPos_;
    Quat offRot_;
    Point3 offScale_{1, 1, 1};
    bool castShadows_ = true, rcvShadows_ = true, renderable_ = true, hidden_ = false, selected_ = false;
    DWORD nodeLong_ = 0;
    ULONG renderID_ = 0;
    ULONG handle_;

    PipelineState ws_;
    Matrix3 wsTM_;
    Interval wsValid_;
    bool wsOk_ = false;
};

ClassDesc* NodeClassDesc();
}  // namespace host
