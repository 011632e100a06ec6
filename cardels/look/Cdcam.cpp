/*
 * Turns the cardels of a mesh towards a target node, places their shadow parts by a light and can
 * cull those outside the camera's view. The settings sit in two parameter blocks, held as
 * references beside the camera and light nodes. ModifyObject gathers them with the object's own
 * layout into a LookInput, narrows the validity interval as it reads, and hands the mesh to
 * applyLook. A change of view only sets a flag, which the next ModifyObject turns into a camera
 * assignment; RenderBegin assigns at once.
 */
#include "Cdcam.h"
#include "CdcamClassDesc.h"
#include "CdcamDlgProcs.h"
#include "CdcamRegistry.h"
#include "CdcamResources.h"
#include "cardels/AboutRollup.h"
#include "cardels/CardelsModule.h"
#include "cardels/look/core/ApplyLook.h"
#include "shared/CardelMeshLayout.h"
#include "shared/CardelsObject.h"
#include "shared/host/CameraObject.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/ParamMap2.h"
#include "shared/host/TriObject.h"
#include "shared/host/ViewExp.h"

namespace {
// Set while a Look modifier is open in the command panel.
IObjParam* editIp = nullptr;
}  // namespace

// Judges the evaluated object, not the node itself; a null node or one that evaluates to nothing
// counts as no camera.
bool IsCameraNode(INode* node, TimeValue t) {
    if (!node) return false;
    Object* o = node->EvalWorldState(t).obj;
    return o && o->SuperClassID() == CAMERA_CLASS_ID;
}

Cdcam::Cdcam(bool loading) {
    // With loading true no blocks are made, because they arrive from elsewhere: Clone passes true
    // and then fills the slots with copies.
    if (!loading) cdcamDesc.MakeAutoParamBlocks(this);
    RegisterCdcam(this);
}

Cdcam::~Cdcam() {
    // Leaves the registry before the references go, so it does not list a modifier that is half
    // taken down.
    UnregisterCdcam(this);
    DeleteAllRefs();
}

void Cdcam::GetClassName(MSTR& s) { s = GetString(IDS_CDCAM_CLASSNAME); }
const TCHAR* Cdcam::GetObjectName() { return GetString(IDS_CDCAM_CLASSNAME); }

// ---------------------------------------------------------------- blocks and references

IParamBlock2* Cdcam::GetParamBlock(int i) {
    switch (i) {
    case kCdcamGenParams: return refs_.As<IParamBlock2>(kRefCdcamGen);
    case kCdcamShadowParams: return refs_.As<IParamBlock2>(kRefCdcamShadow);
    default: return nullptr;
    }
}

RefTargetHandle Cdcam::GetReference(int i) { return refs_.Get(i); }

void Cdcam::SetReference(int i, RefTargetHandle target) { refs_.Set(i, target); }

IObjParam* Cdcam::EditInterface() { return editIp; }

INode* Cdcam::CameraNode() { return refs_.As<INode>(kRefCamera); }
INode* Cdcam::LightNode() { return refs_.As<INode>(kRefLight); }

Animatable* Cdcam::SubAnim(int i) { return refs_.Get(SubNumToRefNum(i)); }

MSTR Cdcam::SubAnimName(int i) {
    switch (i) {
    case 0: return GetString(IDS_CDCAM_SUB_GENERAL);
    case 1: return GetString(IDS_CDCAM_SUB_SHADOWS);
    default: return MSTR();
    }
}

// Only the two parameter blocks are sub-animatables. The order here must match SubAnimName, or a
// block shows under the other's name.
int Cdcam::SubNumToRefNum(int i) {
    switch (i) {
    case 0: return kRefCdcamGen;
    case 1: return kRefCdcamShadow;
    default: return -1;
    }
}

RefResult Cdcam::NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID&, RefMessage message) {
    if (message == REFMSG_TARGET_DELETED && hTarget) {
        const int which = hTarget == refs_.Get(kRefCamera)  ? kRefCamera
                          : hTarget == refs_.Get(kRefLight) ? kRefLight
                                                            : -1;
        if (which >= 0) {
            // The reference goes first, so that dependents evaluating again find no camera or
            // light. Without a camera ModifyObject leaves the mesh alone; without a light
            // applyLook leaves the shadow parts unturned.
            DeleteReference(which);
            NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
            IParamBlock2* pb = which == kRefCamera ? GenBlock() : ShadowBlock();
            const ParamID id = which == kRefCamera ? ParamID(pb_camera) : ParamID(pb_light);
            if (IParamMap2* map = pb ? pb->GetMap() : nullptr) map->Invalidate(id);
        }
    }
    return REF_SUCCEED;
}

ReferenceTarget* Cdcam::Clone(RemapDir& remap) {
    auto* c = new Cdcam(true);
    refs_.CloneInto(*c, remap, {kRefCdcamGen, kRefCdcamShadow});
    // The copy looks at the same camera and light.
    refs_.ShareInto(*c, {kRefCamera, kRefLight});
    BaseClone(this, c, remap);
    return c;
}

// ---------------------------------------------------------------- the modifier

Interval Cdcam::LocalValidity(TimeValue t) {
    // While edited, every change in the panel shows at once.
    if (TestAFlag(A_MOD_BEING_EDITED)) return NEVER;
    // The values read below are thrown away: each read is there to narrow the interval to the time
    // over which that parameter holds still.
    Interval valid = FOREVER;
    if (IParamBlock2* gen = GenBlock()) {
        INode* node = nullptr;
        int i = 0;
        float f = 0;
        gen->GetValue(pb_camera, t, node, valid);
        gen->GetValue(pb_camlimit, t, i, valid);
        gen->GetValue(pb_camwidth, t, i, valid);
        gen->GetValue(pb_camfar, t, f, valid);
        gen->GetValue(pb_cambho, t, f, valid);
    }
    if (IParamBlock2* shadow = ShadowBlock()) {
        INode* node = nullptr;
        int i = 0;
        for (ParamID id : {pb_vshadow, pb_hshadow, pb_hsoffset, pb_hsscale, pb_hscardels})
            shadow->GetValue(id, t, i, valid);
        shadow->GetValue(pb_light, t, node, valid);
    }
    return valid;
}

ChannelMask Cdcam::ChannelsUsed() {
    return TOPO_CHANNEL | GEOM_CHANNEL | TEXMAP_CHANNEL | SELECT_CHANNEL | SUBSEL_TYPE_CHANNEL | VERTCOLOR_CHANNEL;
}

ChannelMask Cdcam::ChannelsChanged() {
    return TOPO_CHANNEL | GEOM_CHANNEL | TEXMAP_CHANNEL | SELECT_CHANNEL | VERTCOLOR_CHANNEL;
}

// Asks the host for a triangle mesh as input; ModifyObject still checks the cast before it touches
// anything.
Class_ID Cdcam::InputType() { return triObjectClassID; }

void Cdcam::ModifyObject(TimeValue t, ModContext&, ObjectState* os, INode* node) {
    if (!node || !os) return;
    if (viewChanged_) {
        // Must come before the camera is read below, so that this same evaluation already looks at
        // the new view's camera.
        AssignActiveViewCamera(false);
        viewChanged_ = false;
    }
    ICardelsObject* cardels = GetCardelsObject(node);
    auto* tri = dynamic_cast<TriObject*>(os->obj);
    IParamBlock2* gen = GenBlock();
    IParamBlock2* shadow = ShadowBlock();
    if (!cardels || !tri || !gen || !shadow) return;
    INode* target = CameraNode();
    // A node that targets itself would have to be evaluated while its own evaluation is still
    // running.
    if (!target || target == node) return;

    Interval valid = FOREVER;
    LookInput in;
    int limit = 0;
    gen->GetValue(pb_camlimit, t, limit, valid);
    gen->GetValue(pb_camwidth, t, in.expand, valid);
    gen->GetValue(pb_camfar, t, in.farDist, valid);
    gen->GetValue(pb_cambho, t, in.backOffset, valid);

    // Passing the interval makes the result expire when the target moves, not just when a
    // parameter changes.
    in.targetTM = target->GetObjTMAfterWSM(t, &valid);
    Object* targetObj = target->EvalWorldState(t).obj;
    auto* camera =
        targetObj && targetObj->SuperClassID() == CAMERA_CLASS_ID ? dynamic_cast<CameraObject*>(targetObj) : nullptr;
    in.targetIsCamera = camera != nullptr;
    // Culling needs a field of view, so with any other kind of target the cardels still turn but
    // none are removed.
    in.limit = limit && camera;
    if (in.limit) {
        Interval fovValid = FOREVER;  // the field of view does not narrow the result
        in.fov = camera->GetFOV(t, fovValid);
    }

    int vshadow = 0, hshadow = 0, hideShadows = 0;
    shadow->GetValue(pb_vshadow, t, vshadow, valid);
    shadow->GetValue(pb_hshadow, t, hshadow, valid);
    shadow->GetValue(pb_hsoffset, t, in.hsoffset, valid);
    shadow->GetValue(pb_hsscale, t, in.hsscale, valid);
    shadow->GetValue(pb_hscardels, t, hideShadows, valid);
    in.vshadow = vshadow != 0;
    in.hshadow = hshadow != 0;
    in.hideShadows = hideShadows != 0;

    // The turns are worked out in world space, so the result also lasts no longer than this
    // transform does.
    if (os->tm) {
        in.stateTM = *os->tm;
        tri->UpdateValidity(GEOM_CHAN_NUM, os->tmValid());
    }

    // The object's material reads which shadow parts this pass placed.
    TCardelsLayout& layout = cardels->Layout();
    layout.vshadow = in.vshadow;
    layout.hshadow = in.hshadow;
    layout.hsoffset = in.hsoffset;
    layout.hsscale = in.hsscale;

    INode* light = LightNode();
    // The light is evaluated only when a shadow part needs it; otherwise an animated light would
    // shorten the validity for nothing.
    if (light && (in.vshadow || in.hshadow)) {
        light->EvalWorldState(t);
        in.lightTM = light->GetObjTMAfterWSM(t, &valid);
    }

    const CardelsGeneralValues g = cardels->GeneralValues(t);
    const CardelMeshLayout layoutOfMesh = CardelMeshLayout::FromParams(g.cardels, g.tesselate);
    in.planes = layoutOfMesh.P;
    in.segments = layoutOfMesh.S;
    // From percent to a fraction of the cardel's width: 50 gives 0.5, which applyLook shifts to 0,
    // the middle of the base; 0 gives -0.5, its first lower corner.
    in.pivot = g.pvoffset / 100.0f;

    // The record table as it stands: a mesh with more cardels than records,
    // or one a modifier below reshaped, goes up unchanged.
    const int count = cardels->NumCardels();
    const TCardel* records = cardels->Cardels();
    // A null table or a count of zero becomes an empty span, which applyLook refuses for any mesh
    // that has cardels.
    applyLook(tri->mesh, std::span<const TCardel>(records, records && count > 0 ? size_t(count) : 0), in);

    tri->UpdateValidity(GEOM_CHAN_NUM, valid);
    // Culling removes whole cardels, so the face list depends on camera and time just as the
    // points do.
    tri->UpdateValidity(TOPO_CHAN_NUM, valid);
}

int Cdcam::RenderBegin(TimeValue, ULONG) {
    AssignActiveViewCamera(true);
    return 0;
}

void Cdcam::AssignActiveViewCamera(bool rendering) {
    IParamBlock2* gen = GenBlock();
    if (!gen || !gen->GetInt(pb_camauto, 0)) return;
    // In render-only mode a change of view leaves the camera parameter alone until RenderBegin
    // calls with true.
    if (gen->GetInt(pb_camonlyrend, 0) && !rendering) return;
    Interface* ip = GetCOREInterface();
    ViewExp* vpt = ip->GetActiveViewport();
    if (!vpt) return;
    INode* cam = vpt->GetViewCamera();
    // Written only when the camera differs, so that evaluating again with the same view sets no
    // parameter. A view without a camera keeps the last one assigned.
    if (cam && cam != CameraNode() && IsCameraNode(cam, ip->GetTime())) gen->SetValue(pb_camera, 0, cam);
    ip->ReleaseViewport(vpt);
}

void Cdcam::ActiveViewChanged() {
    IParamBlock2* gen = GenBlock();
    // Further view changes before the next evaluation are swallowed: one pending flag is enough,
    // as the camera is looked up only then.
    if (!gen || !gen->GetInt(pb_camauto, 0) || viewChanged_) return;
    viewChanged_ = true;
    if (!gen->GetInt(pb_camonlyrend, 0)) NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

void Cdcam::ApplyCameraControlRule(INode* node, TimeValue t) {
    const BOOL camera = IsCameraNode(node, t);
    IParamBlock2* gen = GenBlock();
    IParamMap2* map = gen ? gen->GetMap() : nullptr;
    if (!map) return;
    // These three settings act only through culling, which needs a real camera; with another
    // target, or none, they are greyed out.
    for (ParamID id : {pb_camlimit, pb_camwidth, pb_camfar}) map->Enable(id, camera);
}

void Cdcam::ClearLight() {
    DeleteReference(kRefLight);
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    if (IParamBlock2* shadow = ShadowBlock())
        if (IParamMap2* map = shadow->GetMap()) map->Invalidate(pb_light);
}

// ---------------------------------------------------------------- command panel

void Cdcam::BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) {
    editIp = ip;
    hAbout_ = AddAboutRollup(ip, IDD_CDCAM_ABOUT, IDC_CDCAM_ABOUT_TITLE);
    cdcamDesc.BeginEditParams(ip, this, flags, prev);
    // The dialog procedures and the control rule come after the rollouts are opened, since
    // ApplyCameraControlRule does nothing while the block has no map.
    cdcamDesc.SetUserDlgProc(&cdcamGenParamsDesc, new CdcamDlgProcGen);
    cdcamDesc.SetUserDlgProc(&cdcamShadowParamsDesc, new CdcamDlgProcShadow(this));
    ApplyCameraControlRule(CameraNode(), ip->GetTime());
}

void Cdcam::EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) {
    cdcamDesc.EndEditParams(ip, this, flags, next);
    RemoveAboutRollup(ip, hAbout_);
    // Cleared last, so EditInterface still answers while the rollouts are being closed.
    editIp = nullptr;
}
