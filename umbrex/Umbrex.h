#pragma once
#include "UmbrexParams.h"
#include "shared/ClassIds.h"
#include "shared/host/RefSlots.h"
#include "shared/host/ShadowType.h"

class UmbrexParamDlg;

// The Umbrex shadow type, one per light that uses it. It holds the
// parameters and the custom map, owns a standard shadow-map type of the
// host's, which renders the scene's ordinary casters for it, and makes the
// light's UmbrexGenerator for each render.
class UmbrexType : public ShadowType {
public:
    // `loading`: a scene file (or Clone) fills the type, so its block
    // arrives through the references.
    explicit UmbrexType(bool loading = false);
    ~UmbrexType() override;

    // ---- identity
    Class_ID ClassID() override { return UMBREX_CLASS_ID; }
    void GetClassName(MSTR& s) override;
    void DeleteThis() override { delete this; }

    // ---- sub-animatables, parameter block, references
    int NumSubs() override { return 1; }
    Animatable* SubAnim(int i) override;
    MSTR SubAnimName(int i) override;
    int SubNumToRefNum(int i) override { return i == 0 ? kRefParams : -1; }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override;
    IParamBlock2* GetParamBlockByID(BlockID id) override;
    int NumRefs() override { return kUmbrexNumRefs; }
    RefTargetHandle GetReference(int i) override { return refs_.Get(i); }
    void SetReference(int i, RefTargetHandle target) override { refs_.Set(i, target); }
    RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;
    ReferenceTarget* Clone(RemapDir& remap) override;

    // ---- the shadow type
    ShadowParamDlg* CreateShadowParamDlg(Interface* ip) override;
    ShadowGenerator* CreateShadowGenerator(LightObject* light, INode* lightNode, ULONG flags) override;
    BOOL SupportStdMapInterface() override { return TRUE; }
    BOOL CanDoOmni() override;
    void ConvertParamBlk(ReferenceTarget*, ReferenceTarget*) override {}

    // The older settings: the map size is Umbrex's; the other getters answer
    // zero but the last, which answers one; setting any of them does nothing.
    int MapSize(TimeValue t) override;
    void SetMapSize(TimeValue, int) override {}
    float MapRange(TimeValue) override { return 0; }
    void SetMapRange(TimeValue, float) override {}
    float MapBias(TimeValue) override { return 0; }
    void SetMapBias(TimeValue, float) override {}
    float RayBias(TimeValue) override { return 0; }
    void SetRayBias(TimeValue, float) override {}
    int AbsMapBias(TimeValue) override { return 0; }
    void SetAbsMapBias(TimeValue, int) override {}
    int OmniExclusive(TimeValue) override { return 1; }
    void SetOmniExclusive(TimeValue, int) override {}

    // ---- what the generator reads
    IParamBlock2* Params() { return GetParamBlock(0); }
    Texmap* CustomMap();
    // The host's standard shadow-map type the generator drives.
    ShadowType* StandardType() { return standard_; }
    // Forgets the open rollout (its DeleteThis).
    void DialogClosed(UmbrexParamDlg* dlg);

private:
    // The block and the custom map; references 2 to 18 hold nothing.
    RefSlots<2> refs_;
    ShadowType* standard_ = nullptr;  // owned
    UmbrexParamDlg* dialog_ = nullptr;
};
