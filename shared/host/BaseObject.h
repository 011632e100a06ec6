#pragma once
#include "Box3.h"
#include "Quat.h"
#include "Reference.h"

class INode;
class ViewExp;
struct IPoint2;
class SnapInfo;
class HitRecord;
class CreateMouseCallBack;
class XFormModes;
class ISubObjType;
class SubObjAxisCallback;
class ModContext;

// Hit-test types and flags.
constexpr int HITTYPE_POINT = 1;
constexpr int HITTYPE_BOX = 2;
constexpr int HITTYPE_CIRCLE = 3;
constexpr int HIT_ABORTONHIT = 1 << 0;
constexpr int HIT_SELONLY = 1 << 1;
constexpr int HIT_UNSELONLY = 1 << 2;

// What objects and modifiers share: their name in the interface, how they
// show and get picked in viewports, and sub-object editing.
class HOST_API BaseObject : public ReferenceTarget {
public:
    virtual const TCHAR* GetObjectName() { return ""; }

    virtual int Display(TimeValue, INode*, ViewExp*, int /*flags*/) { return 0; }
    virtual int HitTest(TimeValue, INode*, int /*type*/, int /*crossing*/, int /*flags*/, IPoint2*, ViewExp*) {
        return 0;
    }
    virtual void Snap(TimeValue, INode*, SnapInfo*, IPoint2*, ViewExp*) {}
    virtual void GetWorldBoundBox(TimeValue, INode*, ViewExp*, Box3& box) { box.Init(); }
    virtual void GetLocalBoundBox(TimeValue, INode*, ViewExp*, Box3& box) { box.Init(); }
    virtual CreateMouseCallBack* GetCreateMouseCallBack() { return nullptr; }

    // Sub-object editing.
    virtual void ActivateSubobjSel(int /*level*/, XFormModes& /*modes*/) {}
    virtual int HitTest(TimeValue, INode*, int /*type*/, int /*crossing*/, int /*flags*/, IPoint2*, ViewExp*,
                        ModContext*) {
        return 0;
    }
    virtual void SelectSubComponent(HitRecord*, BOOL /*selected*/, BOOL /*all*/, BOOL /*invert*/ = FALSE) {}
    virtual void ClearSelection(int /*selLevel*/) {}
    virtual void SelectAll(int /*selLevel*/) {}
    virtual void InvertSelection(int /*selLevel*/) {}
    virtual int SubObjectIndex(HitRecord*) { return 0; }
    virtual int NumSubObjTypes() { return 0; }
    virtual ISubObjType* GetSubObjType(int) { return nullptr; }
    virtual void GetSubObjectCenters(SubObjAxisCallback*, TimeValue, INode*, ModContext*) {}
    virtual void GetSubObjectTMs(SubObjAxisCallback*, TimeValue, INode*, ModContext*) {}
    virtual void Move(TimeValue, Matrix3& /*partm*/, Matrix3& /*tmAxis*/, Point3& /*val*/, BOOL /*localOrigin*/ = FALSE) {}
    virtual void Rotate(TimeValue, Matrix3& /*partm*/, Matrix3& /*tmAxis*/, Quat& /*val*/, BOOL /*localOrigin*/ = FALSE) {}
    virtual void Scale(TimeValue, Matrix3& /*partm*/, Matrix3& /*tmAxis*/, Point3& /*val*/, BOOL /*localOrigin*/ = FALSE) {}
    virtual void CloneSelSubComponents(TimeValue) {}
};
