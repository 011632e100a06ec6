#pragma once
#include "Quat.h"
#include "Reference.h"

class INode;

// How a controller's value combines with the value passed in.
enum GetSetMethod { CTRL_ABSOLUTE, CTRL_RELATIVE };

// A scale with the orientation of its axes.
struct ScaleValue {
    Point3 s{1, 1, 1};
    Quat q;
    ScaleValue() = default;
    ScaleValue(const Point3& s_, const Quat& q_ = Quat()) : s(s_), q(q_) {}
};

// Class IDs of the host's controllers.
constexpr ULONG PRS_CONTROL_CLASS_ID = 0x2005;
constexpr ULONG HYBRIDINTERP_POSITION_CLASS_ID = 0x2002;
constexpr ULONG HYBRIDINTERP_SCALE_CLASS_ID = 0x2010;
constexpr ULONG EULER_CONTROL_CLASS_ID = 0x2012;
inline constexpr Class_ID BEZIER_POSITION_CLASS_ID{HYBRIDINTERP_POSITION_CLASS_ID, 0};
inline constexpr Class_ID BEZIER_SCALE_CONTROL_CLASS_ID{HYBRIDINTERP_SCALE_CLASS_ID, 0};
inline constexpr Class_ID EULER_XYZ_CLASS_ID{EULER_CONTROL_CLASS_ID, 0};
inline constexpr Class_ID PRS_CLASS_ID{PRS_CONTROL_CLASS_ID, 0};

// Something that gives a value over time. The value's type follows the
// controller's super class: CTRL_POSITION_CLASS_ID Point3,
// CTRL_ROTATION_CLASS_ID Quat, CTRL_SCALE_CLASS_ID ScaleValue,
// CTRL_MATRIX3_CLASS_ID Matrix3 (relative: the local transform times the
// Matrix3 passed in, i.e. applied after it).
class HOST_API Control : public ReferenceTarget {
public:
    virtual void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method = CTRL_ABSOLUTE) = 0;
    virtual void SetValue(TimeValue t, void* val, int commit = 1, GetSetMethod method = CTRL_ABSOLUTE) = 0;

    // The parts of a transform controller.
    virtual Control* GetPositionController() { return nullptr; }
    virtual Control* GetRotationController() { return nullptr; }
    virtual Control* GetScaleController() { return nullptr; }
    virtual BOOL SetPositionController(Control*) { return FALSE; }
    virtual BOOL SetRotationController(Control*) { return FALSE; }
    virtual BOOL SetScaleController(Control*) { return FALSE; }

    // The node a look-at transform controller aims its node at, or null.
    virtual INode* GetTarget() { return nullptr; }

    virtual int NumKeys() { return 0; }
    virtual TimeValue GetKeyTime(int) { return 0; }
    virtual BOOL IsAnimated() { return NumKeys() > 0; }
};

// Keys of the host's keyframe controllers.
class HOST_API IKey {
public:
    TimeValue time = 0;
    DWORD flags = 0;
};
class HOST_API IBezPoint3Key : public IKey {
public:
    Point3 val, intan, outtan;
};
class HOST_API IBezScaleKey : public IKey {
public:
    ScaleValue val;
    Point3 intan, outtan;
};
class HOST_API IEulerKey : public IKey {
public:
    Point3 val; // radians about X, Y and Z
};

// Direct access to a keyframe controller's keys (GetInterface(I_KEYCONTROL)).
// GetKey/SetKey/AppendKey take the controller's own key class.
constexpr ULONG I_KEYCONTROL = 0x00001060;
class HOST_API IKeyControl {
public:
    virtual ~IKeyControl() = default;
    virtual int GetNumKeys() = 0;
    virtual void SetNumKeys(int n) = 0;
    virtual void GetKey(int i, IKey* key) = 0;
    virtual void SetKey(int i, IKey* key) = 0;
    virtual int AppendKey(IKey* key) = 0;
    virtual void SortKeys() = 0;
    virtual int GetKeySize() = 0;
};
inline IKeyControl* GetKeyControlInterface(Animatable* anim) {
    return anim ? static_cast<IKeyControl*>(anim->GetInterface(I_KEYCONTROL)) : nullptr;
}
