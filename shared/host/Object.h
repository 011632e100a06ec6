#pragma once
#include "BaseObject.h"
#include "ObjectState.h"

class Mesh;
class View;

// Class IDs of the host's own object types.
constexpr ULONG TRIOBJ_CLASS_ID = 0x0009;
constexpr ULONG DEFOBJ_CLASS_ID = 0x0011;
constexpr ULONG MAPOBJ_CLASS_ID = 0x0012;
constexpr ULONG DERIVOB_CLASS_ID = 0x0001;
inline constexpr Class_ID triObjectClassID{TRIOBJ_CLASS_ID, 0};
inline constexpr Class_ID defObjectClassID{DEFOBJ_CLASS_ID, 0};
inline constexpr Class_ID mapObjectClassID{MAPOBJ_CLASS_ID, 0};
inline constexpr Class_ID derivObjClassID{DERIVOB_CLASS_ID, 0};

// Something a node can hold and the pipeline can evaluate.
class HOST_API Object : public BaseObject {
public:
    // The object's state at t (usually the object itself); the pipeline
    // converts it when a modifier asks for another type.
    virtual ObjectState Eval(TimeValue t) = 0;
    // How long the evaluated object stays as it is at t.
    virtual Interval ObjectValidity(TimeValue) { return FOREVER; }
    virtual Interval ChannelValidity(TimeValue t, int /*nchan*/) { return ObjectValidity(t); }

    virtual int CanConvertToType(Class_ID obtype) { return obtype == ClassID(); }
    // The object converted; `this` when it already is of that type, a new
    // object (which the caller deletes) otherwise, or null.
    virtual Object* ConvertToType(TimeValue, Class_ID obtype) { return obtype == ClassID() ? this : nullptr; }
    virtual BOOL IsSubClassOf(Class_ID classID) { return classID == ClassID(); }

    virtual int IsRenderable() { return FALSE; }
    // The base name the host numbers new nodes from.
    virtual void InitNodeName(MSTR& s) { s = "Object"; }
    virtual int IsShapeObject() { return FALSE; }
    // The object below any modifier stack.
    virtual Object* FindBaseObject() { return this; }

    virtual void GetDeformBBox(TimeValue, Box3& box, Matrix3* = nullptr, BOOL /*useSel*/ = FALSE) { box.Init(); }
    virtual BOOL PolygonCount(TimeValue, int& numFaces, int& numVerts) {
        numFaces = numVerts = 0;
        return FALSE;
    }
};

// A renderable object with geometry. Unless a class shows and picks itself,
// viewports show, hit-test and snap to its triangle mesh (converted at the
// time asked for) with the node's materials.
class HOST_API GeomObject : public Object {
public:
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    int IsRenderable() override { return TRUE; }
    using BaseObject::HitTest;
    int Display(TimeValue t, INode* inode, ViewExp* vpt, int flags) override;
    int HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p, ViewExp* vpt) override;
    void Snap(TimeValue t, INode* inode, SnapInfo* snap, IPoint2* p, ViewExp* vpt) override;
    // The mesh to render at t. The default converts to a triangle object and
    // hands out a copy of its mesh with needDelete set.
    virtual Mesh* GetRenderMesh(TimeValue t, INode* inode, View& view, BOOL& needDelete);
};
