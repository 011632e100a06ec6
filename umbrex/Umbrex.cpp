/*
 * Connects the shadow type to its parameters, its rollout and its generators. The block and the
 * custom map are held as references, through which loading and cloning fill them, while the
 * standard type is made in the constructor and deleted with this object. A change to a reference
 * refreshes the rollout, and each generator reads its settings back through Params and CustomMap.
 */
#include "Umbrex.h"
#include "UmbrexClassDesc.h"
#include "UmbrexGenerator.h"
#include "UmbrexModule.h"
#include "UmbrexParamDlg.h"
#include "UmbrexResources.h"
#include "shared/host/Assert.h"
#include "shared/host/Mtl.h"
#include "shared/host/ParamMap2.h"

UmbrexType::UmbrexType(bool loading) {
    if (!loading) {
        umbrexDesc.MakeAutoParamBlocks(this);
        DbgAssert(Params() != nullptr);
    }
    standard_ = NewDefaultShadowMapType();
    DbgAssert(standard_ != nullptr);
}

UmbrexType::~UmbrexType() {
    // An open rollout can outlast the type. Telling it first keeps its DeleteThis from calling
    // DialogClosed on a deleted object.
    if (dialog_) dialog_->TypeDeleted();
    // Done here because virtual calls from a base destructor would no longer reach this class's
    // reference methods.
    DeleteAllRefs();
    if (standard_) standard_->DeleteThis();
}

void UmbrexType::GetClassName(MSTR& s) {
    const TCHAR* name = GetString(IDS_CLASSNAME);
    s = name ? name : "";
}

// ---------------------------------------------------------------- references

Animatable* UmbrexType::SubAnim(int i) { return i == 0 ? Params() : nullptr; }

MSTR UmbrexType::SubAnimName(int i) {
    const TCHAR* name = i == 0 ? GetString(IDS_PARAMS) : nullptr;
    return name ? name : MSTR();
}

IParamBlock2* UmbrexType::GetParamBlock(int i) { return i == 0 ? refs_.As<IParamBlock2>(kRefParams) : nullptr; }

IParamBlock2* UmbrexType::GetParamBlockByID(BlockID id) { return id == kUmbrexParams ? GetParamBlock(0) : nullptr; }

Texmap* UmbrexType::CustomMap() { return refs_.As<Texmap>(kRefMap); }

RefResult UmbrexType::NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage message) {
    if (message == REFMSG_CHANGE) {
        // The open rollout shows the new values.
        umbrexDesc.InvalidateUI();
        if (IParamBlock2* pb = Params())
            if (IParamMap2* map = pb->GetMap()) map->Invalidate();
    }
    return REF_SUCCEED;
}

// The block and the custom map are cloned together: the map lives in the
// type's own reference, so a copy without it would lose it.
ReferenceTarget* UmbrexType::Clone(RemapDir& remap) {
    // With true the constructor makes no block, leaving the references for CloneInto to fill. The
    // copy still gets a standard type of its own.
    auto* copy = new UmbrexType(true);
    refs_.CloneInto(*copy, remap);
    BaseClone(this, copy, remap);
    return copy;
}

// ---------------------------------------------------------------- the shadow type

ShadowParamDlg* UmbrexType::CreateShadowParamDlg(Interface* ip) {
    dialog_ = new UmbrexParamDlg(this, ip);
    return dialog_;
}

void UmbrexType::DialogClosed(UmbrexParamDlg* dlg) {
    // If a newer rollout has already replaced dlg, the pointer to the newer one must stay.
    if (dialog_ == dlg) dialog_ = nullptr;
}

ShadowGenerator* UmbrexType::CreateShadowGenerator(LightObject* light, INode* lightNode, ULONG flags) {
    auto* g = new UmbrexGenerator(this, light, lightNode, flags);
    DbgAssert(g->HasStandard());
    return g;
}

BOOL UmbrexType::CanDoOmni() { return standard_ ? standard_->CanDoOmni() : FALSE; }

int UmbrexType::MapSize(TimeValue t) {
    IParamBlock2* pb = Params();
    return pb ? pb->GetInt(pb_size, t) : 0;
}
