#pragma once
#include "CdcamParams.h"
#include "shared/ClassIds.h"
#include "shared/host/Modifier.h"
#include "shared/host/RefSlots.h"

class INode;

// The Look modifier ("Cardels Look"): a world-space modifier bound to the
// node of a Cardels object. At every evaluation it turns the cardels of the
// object's mesh towards the picked node, drops those outside a picked
// camera's area when asked, places every cardel's shadow parts towards the
// picked light, and tells the object which shadow parts it placed. On any
// other object it leaves its input as it is.
//
// Every instance is known to a registry that listens for the active view
// changing, so that modifiers set to follow the active view's camera pick
// it up at their next evaluation (or when a render begins).
class Cdcam : public WSModifier {
public:
    // `loading`: a scene file (or a clone) supplies the blocks.
    explicit Cdcam(bool loading = false);
    ~Cdcam() override;

    // ---- identity
    Class_ID ClassID() override { return CDCAM_CLASS_ID; }
    void GetClassName(MSTR& s) override;
    const TCHAR* GetObjectName() override;
    void DeleteThis() override { delete this; }

    // ---- parameter blocks, references, sub-animatables
    int NumParamBlocks() override { return kCdcamNumBlocks; }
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
    ReferenceTarget* Clone(RemapDir& remap) override;

    // ---- the modifier
    Interval LocalValidity(TimeValue t) override;
    ChannelMask ChannelsUsed() override;
    ChannelMask ChannelsChanged() override;
    Class_ID InputType() override;
    void ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode* node) override;
    int RenderBegin(TimeValue t, ULONG flags = 0) override;

    // ---- command panel
    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override;

    // ---- the modifier's own operations
    // Takes the active view's camera when `camauto` says so: always, or
    // with `camonlyrend` only when a render begins (`rendering`).
    void AssignActiveViewCamera(bool rendering);
    // Enables the camera-area controls (limit, expand, far) of an open
    // rollout only when `node` evaluates to a camera at t.
    void ApplyCameraControlRule(INode* node, TimeValue t);
    // Forgets the picked light, so the shadow parts stay where the object
    // built them.
    void ClearLight();
    // The viewport notification's part for this instance.
    void ActiveViewChanged();

    IParamBlock2* GenBlock() { return GetParamBlock(kCdcamGenParams); }
    IParamBlock2* ShadowBlock() { return GetParamBlock(kCdcamShadowParams); }
    INode* CameraNode();
    INode* LightNode();
    // The interface handed to BeginEditParams while a Look modifier is
    // edited, else null.
    static IObjParam* EditInterface();

private:
    RefSlots<kCdcamNumRefs> refs_;
    HWND hAbout_ = nullptr;     // the About rollup while the modifier is edited
    bool viewChanged_ = false;  // the active view changed since the last evaluation
};

// Whether the node evaluates to a camera at t.
bool IsCameraNode(INode* node, TimeValue t);
