/*
 * Seats the cardels of a mesh on a picked surface by reading that surface's shared analysis.
 * Picking a surface only raises flags; the first evaluation or "Update" takes the reference to the
 * analysis, and replacing the surface gives it back. ModifyObject may then rebuild the analysis at
 * the evaluation's time before it moves the vertices. Change messages from the surface mark the
 * analysis as stale, and updateSurface clears that mark.
 */
#include "Cdsurf.h"
#include "CdsurfClassDesc.h"
#include "CdsurfDlgProcs.h"
#include "CdsurfResources.h"
#include "HostSurfaceServices.h"
#include "ModuleSurfaces.h"
#include "cardels/AboutRollup.h"
#include "cardels/CardelsModule.h"
#include "cardels/surf/core/SeatCardels.h"
#include "shared/CardelMeshLayout.h"
#include "shared/CardelsObject.h"
#include "shared/host/Assert.h"
#include "shared/host/INode.h"
#include "shared/host/TriObject.h"

Cdsurf::Cdsurf(bool loading) {
    if (!loading) cdsurfDesc.MakeAutoParamBlocks(this);
}

// Clearing reference 1 goes through SetReference, which releases the acquired analysis, so this
// must run while the members are still alive.
Cdsurf::~Cdsurf() { DeleteAllRefs(); }

void Cdsurf::GetClassName(MSTR& s) { s = GetString(IDS_CDSURF_CLASSNAME); }
const TCHAR* Cdsurf::GetObjectName() { return GetString(IDS_CDSURF_CLASSNAME); }

// ---------------------------------------------------------------- references

RefTargetHandle Cdsurf::GetReference(int i) {
    switch (i) {
    case kCdsurfRefParams: return pblock_;
    case kCdsurfRefSurface: return surface_;
    default: return nullptr;
    }
}

void Cdsurf::SetReference(int i, RefTargetHandle target) {
    switch (i) {
    case kCdsurfRefParams: pblock_ = dynamic_cast<IParamBlock2*>(target); break;
    case kCdsurfRefSurface:
        // The old analysis is given back before the pointer changes, also when the new target is
        // null.
        if (acquired_) {
            ModuleSurfaces::Release(acquired_);
            acquired_ = nullptr;
        }
        surface_ = dynamic_cast<INode*>(target);
        analysedAnnounced_ = false;
        // The first flag makes the next AcquireAssigned take a reference; the second makes
        // updateSurface rebuild even if the analysis was last rebuilt at the same time.
        if (surface_) surfaceAssigned = surfaceChanged = true;
        break;
    default: break;
    }
}

Animatable* Cdsurf::SubAnim(int i) { return i == 0 ? pblock_ : nullptr; }
MSTR Cdsurf::SubAnimName(int i) { return i == 0 ? GetString(IDS_CDSURF_PARAMS) : MSTR(); }

RefResult Cdsurf::NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID&, RefMessage message) {
    if (!hTarget) return REF_SUCCEED;
    if (hTarget == surface_) {
        if (message == REFMSG_TARGET_DELETED) {
            DeleteReference(kCdsurfRefSurface);
            NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
        } else if (message == REFMSG_CDSURF_SURFACE_ANALYSED) {
            analysedAnnounced_ = true;
        } else if (message == REFMSG_CHANGE) {
            // An announcement excuses exactly one change message: after analysed, change, change,
            // only the second change marks the surface as changed.
            if (!analysedAnnounced_) surfaceChanged = true;
            analysedAnnounced_ = false;
        }
    } else if (hTarget == pblock_ && message == REFMSG_CHANGE) {
        const ParamID id = pblock_->LastNotifyParamID();
        if (id >= 0) cdsurfDesc.InvalidateUI(&cdsurfParamsDesc, id);
        else cdsurfDesc.InvalidateUI();
    }
    return REF_SUCCEED;
}

ReferenceTarget* Cdsurf::Clone(RemapDir& remap) {
    // Passing true keeps the constructor from making a parameter block of its own, as the cloned
    // block takes that place.
    auto* c = new Cdsurf(true);
    c->ReplaceReference(kCdsurfRefParams, remap.CloneRef(pblock_));
    // The surface stays shared; the copy takes its own reference to the
    // surface's analysis when it is first evaluated.
    c->ReplaceReference(kCdsurfRefSurface, surface_);
    BaseClone(this, c, remap);
    return c;
}

// ---------------------------------------------------------------- evaluation

Interval Cdsurf::LocalValidity(TimeValue t) {
    // While the user edits the modifier, every change shows at once.
    if (TestAFlag(A_MOD_BEING_EDITED)) return NEVER;
    Interval valid = FOREVER;
    if (!pblock_) return valid;
    // The values read into flag are not used; the reads narrow valid to the span in which each
    // parameter stays constant.
    int flag = 0;
    pblock_->GetValue(pb_surfanim, t, flag, valid);
    pblock_->GetValue(pb_surfanir, t, flag, valid);
    INode* surface = nullptr;
    pblock_->GetValue(pb_surface, t, surface, valid);
    if (surface) surface->GetNodeTM(t, &valid);
    return valid;
}

void Cdsurf::AcquireAssigned(INode* surface) {
    // Both ModifyObject and updateSurface come through here, and the flag lets one pick take only
    // one reference.
    if (!surfaceAssigned) return;
    if (acquired_) ModuleSurfaces::Release(acquired_);
    // A picked surface is analysed as it stands at time 0; following it
    // rebuilds the analysis at the evaluation's time.
    ModuleSurfaces::Acquire(surface, 0);
    acquired_ = surface;
    surfaceAssigned = false;
}

void Cdsurf::ModifyObject(TimeValue t, ModContext&, ObjectState* os, INode* node) {
    if (!node || !pblock_) return;
    Interval valid = FOREVER;
    ICardelsObject* cardels = GetCardelsObject(node);
    if (!cardels) return;
    Object* obj = os->obj;
    DbgAssert(obj && obj->IsSubClassOf(triObjectClassID));
    if (!obj || !obj->IsSubClassOf(triObjectClassID)) return;
    auto* tri = static_cast<TriObject*>(obj);

    INode* surface = nullptr;
    pblock_->GetValue(pb_surface, t, surface, valid);
    // A node cannot be seated on itself: following it would evaluate the node from within its own
    // evaluation.
    if (!surface || surface == node) return;

    const Matrix3 tm = os->GetTM();
    // The seating uses this transform, so the geometry stays valid no longer than the transform
    // does.
    if (os->tm) tri->UpdateValidity(GEOM_CHAN_NUM, os->tmValid());

    AcquireAssigned(surface);
    DbgAssert(ModuleSurfaces::Get(surface) != nullptr);

    int follow = 0, onlyInRender = 0;
    pblock_->GetValue(pb_surfanim, t, follow, valid);
    pblock_->GetValue(pb_surfanir, t, onlyInRender, valid);
    // With both options on, the surface is followed only between RenderBegin and RenderEnd; with
    // following off, the analysis stays as acquired until "Update".
    if (follow && (!onlyInRender || rendering)) {
        surface->GetObjTMAfterWSM(t, &valid);
        if (Object* s = surface->EvalWorldState(t, TRUE).obj) valid &= s->ObjectValidity(t);
        // No messages from here: they would reach the surface's dependents, this modifier among
        // them, in the middle of an evaluation.
        updateSurface(t, false);
    }

    // The Cardels object's own values already limit its mesh's validity.
    const CardelsGeneralValues g = cardels->GeneralValues(t);
    // Fetched only after a possible rebuild, which replaces the analysis; without one the vertices
    // stay where they are.
    if (const SurfaceAnalysis* analysis = ModuleSurfaces::Get(surface)) {
        Mesh& mesh = tri->mesh;
        seatCardels(mesh.verts.data(), mesh.verts.size(), mesh.getNumFaces(),
                    CardelMeshLayout::FromParams(g.cardels, g.tesselate), g.pvoffset, tm, *analysis,
                    HostInternalErrors());
    }
    tri->UpdateValidity(TOPO_CHAN_NUM, valid);
}

void Cdsurf::updateSurface(TimeValue t, bool notify) {
    INode* surface = surface_;
    if (!surface) {
        surfaceChanged = false;
        return;
    }
    // Modifiers that follow one surface share the work: once one has rebuilt at time 160, another
    // evaluated at 160 returns here unless its own surfaceChanged is set. Before the first rebuild
    // the stored time is TIME_PosInfinity, which matches no ordinary time.
    if (ModuleSurfaces::LastRebuild(surface) == t && !surfaceChanged) return;
    // "Update" may come before any evaluation took the analysis.
    AcquireAssigned(surface);
    ModuleSurfaces::Rebuild(surface, t);
    if (notify) {
        surface->NotifyDependents(FOREVER, PART_ALL, REFMSG_CDSURF_SURFACE_ANALYSED, NOTIFY_ALL, TRUE);
        surface->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE, NOTIFY_ALL, TRUE);
    }
    surfaceChanged = false;
}

void Cdsurf::UpdateNow(TimeValue t) {
    // Gets past the same-time test, so pressing the button twice on one frame analyses twice.
    surfaceChanged = true;
    updateSurface(t, true);
    // The messages in updateSurface go out from the surface; this one tells the modifier's own
    // dependents, and is sent even when no surface is picked.
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

int Cdsurf::RenderBegin(TimeValue, ULONG) {
    // Set before the message, so that whatever evaluates in response already sees the render
    // state; RenderEnd keeps the same order.
    rendering = true;
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    return 0;
}

int Cdsurf::RenderEnd(TimeValue) {
    rendering = false;
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    return 0;
}

// ---------------------------------------------------------------- command panel

void Cdsurf::BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) {
    cdsurfDesc.BeginEditParams(ip, this, flags, prev);
    // The dialog procedure deletes itself through DeleteThis, so no pointer to it is kept.
    cdsurfDesc.SetUserDlgProc(&cdsurfParamsDesc, new CdsurfDlgProc(this));
    about_ = AddAboutRollup(ip, IDD_CDSURF_ABOUT, IDC_CDSURF_ABOUT_TITLE);
}

void Cdsurf::EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) {
    RemoveAboutRollup(ip, about_);
    cdsurfDesc.EndEditParams(ip, this, flags, next);
}
