#pragma once
#include "ObjectState.h"
#include "Quat.h"
#include "Reference.h"

class Object;
class Control;
class Material;
class Mtl;
class Modifier;
class ModContext;

inline constexpr Class_ID BASENODE_CLASSID{BASENODE_CLASS_ID, 0};

// A node of the scene: a place in the tree under the root, a transform, an
// object (a base object or a modifier stack), world-space modifiers bound to
// it, a material and a few flags. EvalWorldState runs the pipeline.
class HOST_API INode : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return BASENODE_CLASS_ID; }
    Class_ID ClassID() override { return BASENODE_CLASSID; }

    virtual const TCHAR* GetName() = 0;
    virtual void SetName(const TCHAR* name) = 0;

    // The tree.
    virtual INode* GetParentNode() = 0;
    virtual int NumberOfChildren() = 0;
    virtual INode* GetChildNode(int i) = 0;
    // Makes `child` a child of this node; with keepPos its world transform stays.
    virtual void AttachChild(INode* child, int keepPos = 1) = 0;
    virtual BOOL IsRootNode() = 0;

    // The object below the world-space modifiers, and setting it.
    virtual Object* GetObjectRef() = 0;
    virtual void SetObjectRef(Object* obj) = 0;
    // The world-space modifiers bound to the node, applied in index order.
    virtual int NumWSModifiers() = 0;
    virtual Modifier* GetWSModifier(int i) = 0;
    virtual void AddWSModifier(Modifier* mod) = 0;
    virtual void DeleteWSModifier(int i) = 0;

    // The node's state at t after the whole pipeline: object, transform from
    // object to world space, validity. Cached until invalid.
    virtual const ObjectState& EvalWorldState(TimeValue t, BOOL evalHidden = TRUE) = 0;

    // Transforms. The node TM places the node's pivot; the object offset
    // places the object relative to the pivot; the object TM is offset * node
    // TM; after world-space modifiers it is what they leave (identity when
    // one collapsed the object into world space).
    virtual Matrix3 GetNodeTM(TimeValue t, Interval* valid = nullptr) = 0;
    virtual void SetNodeTM(TimeValue t, Matrix3& tm) = 0;
    virtual Matrix3 GetObjectTM(TimeValue t, Interval* valid = nullptr) = 0;
    virtual Matrix3 GetObjTMBeforeWSM(TimeValue t, Interval* valid = nullptr) = 0;
    virtual Matrix3 GetObjTMAfterWSM(TimeValue t, Interval* valid = nullptr) = 0;
    virtual Point3 GetObjOffsetPos() = 0;
    virtual void SetObjOffsetPos(Point3 p) = 0;
    virtual Quat GetObjOffsetRot() = 0;
    virtual void SetObjOffsetRot(Quat q) = 0;
    virtual Point3 GetObjOffsetScale() = 0;
    virtual void SetObjOffsetScale(Point3 s) = 0;
    virtual Control* GetTMController() = 0;
    virtual BOOL SetTMController(Control* c) = 0;

    virtual Mtl* GetMtl() = 0;
    virtual void SetMtl(Mtl* mtl) = 0;
    // The node's viewport materials: one for each sub-material of its
    // material (faces take theirs by material ID, modulo the count), one of
    // the material's colour, or one of the node's own colour without one.
    virtual Material* Mtls() = 0;
    virtual int NumMtls() = 0;

    virtual BOOL CastShadows() = 0;
    virtual void SetCastShadows(BOOL onOff) = 0;
    virtual BOOL RcvShadows() = 0;
    virtual void SetRcvShadows(BOOL onOff) = 0;
    virtual BOOL Renderable() = 0;
    virtual void SetRenderable(BOOL onOff) = 0;
    virtual BOOL IsHidden() = 0;
    virtual void Hide(BOOL onOff) = 0;
    virtual BOOL Selected() = 0;

    // A value free for plug-ins' own use (saved with the scene).
    virtual DWORD GetNodeLong() = 0;
    virtual void SetNodeLong(DWORD l) = 0;
    // The number that names the node as long as it exists (never 0): the
    // smallest one free when the node was made. Interface::GetINodeByHandle
    // finds the node by it.
    virtual ULONG GetHandle() = 0;
    // The number the renderer gives the node for this render.
    virtual ULONG GetRenderID() = 0;
    virtual void SetRenderID(ULONG id) = 0;

    // A target node (of target cameras and lights), or null.
    virtual INode* GetTarget() { return nullptr; }

    // Drops the cached world state (the next evaluation rebuilds it).
    virtual void InvalidateWS() = 0;
};

using INodeTab = std::vector<INode*>;
