#pragma once
#include "CdsurfParams.h"
#include "shared/ClassIds.h"
#include "shared/host/Modifier.h"
#include "shared/host/Object.h"

class INode;

// Sent by the surface node, on "Update", to everything that depends on it,
// just before the change message: the surface's shared analysis was rebuilt
// from the surface as it stands. The other Surf modifiers on the surface take
// the change message that follows as the rebuild's, not as an edit of the
// surface that their analysis has yet to follow.
constexpr RefMessage REFMSG_CDSURF_SURFACE_ANALYSED = REFMSG_USER + 1;

// The Surf modifier ("Cardels Surf"): a world-space modifier that seats
// every cardel of a Cardels object on a picked surface, moving each one up
// or down until its pivot rests on the surface. The heights come from the
// surface's analysis, shared with every other Surf modifier that picked the
// same surface and rebuilt only when the surface is followed or "Update"
// is pressed.
class Cdsurf : public WSModifier {
public:
    // `loading`: a scene file fills the modifier, its block arrives through
    // the references.
    explicit Cdsurf(bool loading = false);
    ~Cdsurf() override;

    // ---- identity
    Class_ID ClassID() override { return CDSURF_CLASS_ID; }
    void GetClassName(MSTR& s) override;
    const TCHAR* GetObjectName() override;
    void DeleteThis() override { delete this; }

    // ---- parameter block, references, sub-animatables
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? pblock_ : nullptr; }
    IParamBlock2* GetParamBlockByID(BlockID id) override { return id == kCdsurfParams ? pblock_ : nullptr; }
    int NumRefs() override { return kCdsurfNumRefs; }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    int NumSubs() override { return 1; }
    Animatable* SubAnim(int i) override;
    MSTR SubAnimName(int i) override;
    int SubNumToRefNum(int i) override { return i == 0 ? kCdsurfRefParams : -1; }
    RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;
    ReferenceTarget* Clone(RemapDir& remap) override;

    // ---- the modifier
    ChannelMask ChannelsUsed() override { return GEOM_CHANNEL | TOPO_CHANNEL; }
    ChannelMask ChannelsChanged() override { return GEOM_CHANNEL; }
    Class_ID InputType() override { return triObjectClassID; }
    // Each cardel's vertices are found by their place in the mesh.
    BOOL DependOnTopology(ModContext&) override { return TRUE; }
    Interval LocalValidity(TimeValue t) override;
    void ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode* node) override;
    int RenderBegin(TimeValue t, ULONG flags = 0) override;
    int RenderEnd(TimeValue t) override;

    // ---- command panel
    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override;

    // ---- the modifier's own operations
    // Rebuilds the surface's analysis at t unless it was last rebuilt at t
    // and nothing changed since; with `notify` the surface then tells
    // everything that depends on it.
    void updateSurface(TimeValue t, bool notify);
    // The "Update" button: analyse the surface again now.
    void UpdateNow(TimeValue t);
    INode* Surface() const { return surface_; }

    // Not saved; all clear on creation and loading.
    bool rendering = false;        // between RenderBegin and RenderEnd
    bool surfaceAssigned = false;  // a surface was picked and its analysis not yet acquired
    bool surfaceChanged = false;   // the surface changed since its analysis was last rebuilt

private:
    // Takes this modifier's reference to the picked surface's analysis, if
    // it has not yet.
    void AcquireAssigned(INode* surface);

    IParamBlock2* pblock_ = nullptr;  // reference 0
    INode* surface_ = nullptr;        // reference 1
    // The surface whose analysis this modifier holds a reference to: it gives
    // back only what it took, so that a surface replaced before any
    // evaluation costs the other modifiers nothing.
    INode* acquired_ = nullptr;
    // The surface announced a rebuilt analysis; its next change message is
    // the rebuild's.
    bool analysedAnnounced_ = false;
    HWND about_ = nullptr;
};
