/*
 * Provides free and targeted cameras, the helper object they aim at, and the step that sets up
 * aiming in the scene. Both cameras are one template whose flag picks the descriptor and the
 * answer of IsTargeted. A camera object knows nothing of its target: when a node is added to the
 * scene, OnNodeAdded creates the target node and wraps the node's transform controller. That works
 * only once RegisterCameraObjects has hooked up the notification.
 */
#include "CameraObjects.h"
#include "LookAtControl.h"
#include "SingleBlock.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/scene/Scene.h"
#include "shared/host/CameraObject.h"
#include "shared/host/ClassDesc.h"
#include "shared/host/INode.h"
#include "shared/host/Notify.h"
#include "shared/host/ParamBlock2.h"
#include "shared/host/Resources.h"

namespace host {
namespace {
HINSTANCE CameraModule() {
    static char module;
    return &module;
}

const Class_ID kFreeCameraID{0x1001, 0};
const Class_ID kTargetCameraID{0x1001, 0x1};
const Class_ID kTargetObjectID{0x1020, 0};
enum { kFov = 0 };

template <bool Targeted>
Animatable* MakeCamera(bool loading);
BuiltinClassDesc freeCameraDesc("Free Camera", "FreeCamera", CAMERA_CLASS_ID, kFreeCameraID, "Standard", CameraModule,
                                MakeCamera<false>);
BuiltinClassDesc targetCameraDesc("Target Camera", "TargetCamera", CAMERA_CLASS_ID, kTargetCameraID, "Standard",
                                  CameraModule, MakeCamera<true>);

// The field of view is an angle: radians inside, degrees in scripts.
ParamDef FovParam() {
    // The default is 45 degrees, and the limits keep the angle strictly between 0 and 180 degrees.
    return Param(kFov, "fov", TYPE_ANGLE, P_ANIMATABLE).Default(0.7853982f).Range(0.0001f, 3.1414f);
}
ParamBlockDesc2 freeCameraParams({.id = 0, .name = "params", .owner = &freeCameraDesc, .flags = P_AUTO_CONSTRUCT,
                                  .ref = 0, .rollout = {}},
                                 {FovParam()});
ParamBlockDesc2 targetCameraParams({.id = 0, .name = "params", .owner = &targetCameraDesc,
                                    .flags = P_AUTO_CONSTRUCT, .ref = 0, .rollout = {}},
                                   {FovParam()});

template <bool Targeted>
class Camera : public SingleBlock<CameraObject> {
public:
    explicit Camera(bool loading) {
        if (!loading) Desc().MakeAutoParamBlocks(this);
    }
    ~Camera() override { DeleteAllRefs(); }
    using SingleBlock<CameraObject>::pblock_;
    // Chosen at compile time, so the constructor, the class ID and the class name agree on one
    // descriptor for each kind of camera.
    static ClassDesc2& Desc() {
        if constexpr (Targeted) return targetCameraDesc;
        else return freeCameraDesc;
    }

    Class_ID ClassID() override { return Desc().ClassID(); }
    void GetClassName(MSTR& s) override { s = Desc().ClassName(); }
    const TCHAR* GetObjectName() override { return "Camera"; }
    void InitNodeName(MSTR& s) override { s = "Camera"; }
    BOOL IsTargeted() override { return Targeted; }

    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }

    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    // The angle itself is dropped here; GetFOV is called for the way it narrows the interval, as
    // the field of view is the camera's one parameter.
    Interval ObjectValidity(TimeValue t) override {
        Interval v = FOREVER;
        GetFOV(t, v);
        return v;
    }
    float GetFOV(TimeValue t, Interval& valid) override {
        // Matches the parameter's default, so a camera without a block still has a usable angle,
        // and the interval is left as it came in.
        float f = 0.7853982f;
        if (pblock_) pblock_->GetValue(kFov, t, f, valid);
        return f;
    }
    void SetFOV(TimeValue t, float f) override {
        if (pblock_) pblock_->SetValue(kFov, t, f);
    }
    // Built as if loading, so that the constructor does not make a parameter block of its own.
    ReferenceTarget* Clone(RemapDir& remap) override { return this->CloneInto(new Camera(true), remap); }
};

template <bool Targeted>
Animatable* MakeCamera(bool loading) {
    return new Camera<Targeted>(loading);
}

// The point a target camera (or light) aims at: a helper without geometry.
class TargetObject : public Object {
public:
    SClass_ID SuperClassID() override { return HELPER_CLASS_ID; }
    Class_ID ClassID() override { return kTargetObjectID; }
    void GetClassName(MSTR& s) override { s = "Target"; }
    const TCHAR* GetObjectName() override { return "Target"; }
    void InitNodeName(MSTR& s) override { s = "Target"; }
    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    ReferenceTarget* Clone(RemapDir& remap) override {
        auto* c = new TargetObject;
        BaseClone(this, c, remap);
        return c;
    }
};

// The loading flag does not matter here, because a target has no parameters to create.
Animatable* MakeTarget(bool) { return new TargetObject; }
BuiltinClassDesc targetObjectDesc("Target", "Target", HELPER_CLASS_ID, kTargetObjectID, "Standard", CameraModule,
                                  MakeTarget, false);

// A new node holding a targeted camera gets its target node, placed in
// front of it, and a look-at controller aiming at it. Loaded scenes bring
// both with them.
void OnNodeAdded(void*, NotifyInfo* info) {
    auto* node = static_cast<INode*>(info->callParam);
    auto* cam = node ? dynamic_cast<CameraObject*>(node->GetObjectRef()) : nullptr;
    // A node that already has a target is left alone, so a repeated notification does not give it
    // a second one. Should the target node made below raise this notification too, it stops here
    // as well, since its object is not a camera.
    if (!cam || !cam->IsTargeted() || node->GetTarget()) return;
    INode* target = CreateObjectNode(new TargetObject);
    std::string name = std::string(node->GetName()) + ".Target";
    MakeNameUnique(name);
    target->SetName(name.c_str());
    // The offset stands on the left, so it applies in the camera's own axes before the node's
    // placement: 100 units along its local -Z. An unrotated, unscaled camera at (10, 0, 50) gets
    // its target at (10, 0, -50).
    Matrix3 placed = TransMatrix({0, 0, -100}) * node->GetNodeTM(0);
    target->SetNodeTM(0, placed);
    // The node's present controller is passed on to the look-at controller, which then takes its
    // place. The target is placed first, so there is a position to aim at from the start.
    node->SetTMController(CreateLookAtControl(node->GetTMController(), target));
}
}  // namespace

void RegisterCameraObjects() {
    RegisterModuleResources(CameraModule(), ModuleResources{});
    RegisterClass(&freeCameraDesc, "");
    RegisterClass(&targetCameraDesc, "");
    RegisterClass(&targetObjectDesc, "");
    RegisterClass(LookAtControlDesc(), "");
    // From here on, added nodes reach OnNodeAdded; the classes it relies on are registered above.
    RegisterNotification(OnNodeAdded, nullptr, NOTIFY_SCENE_ADDED_NODE);
}
}  // namespace host
