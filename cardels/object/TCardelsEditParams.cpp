// The Cardels object in the command panel: its rollouts, the general
// rollout's procedure and the command modes it offers while it is edited.
#include "CardelsDelEvent.h"
#include "TCardels.h"
#include "TCardelsClassDesc.h"
#include "TCardelsDlgProcs.h"
#include "TCardelsEditModes.h"
#include "TCardelsResources.h"
#include "cardels/AboutRollup.h"
#include "shared/host/Interface.h"

TCardels* TCardels::editObj_ = nullptr;
IObjParam* TCardels::editIp_ = nullptr;

// Null outside an edit session, so callers test the result before use.
CreatePlaneMode* TCardels::CreateMode() { return modes_ ? &modes_->createPlane : nullptr; }
AttachPickMode* TCardels::AttachMode() { return modes_ ? &modes_->attach : nullptr; }

void TCardels::BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) {
    editObj_ = this;
    editIp_ = ip;
    hGen_ = hRandom_ = hTools_ = nullptr;
    modes_ = std::make_unique<TCardelsEditModes>(this, ip);
    tcardelsDesc.BeginEditParams(ip, this, flags, prev);
    // The procedures are heap objects that free themselves through DeleteThis, so no pointer is
    // kept here.
    tcardelsDesc.SetUserDlgProc(&genParamsDesc, new TCardelsDlgProcGen(this));
    tcardelsDesc.SetUserDlgProc(&transformParamsDesc, new TCardelsDlgProcTransform(this));
    tcardelsDesc.SetUserDlgProc(&toolsParamsDesc, new TCardelsDlgProcTools(this));
    about_ = AddAboutRollup(ip, IDD_CARDELS_ABOUT, IDC_CARDELS_ABOUT_TITLE);
}

void TCardels::EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) {
    if (modes_) {
        // The host must let go of the modes before reset() destroys them: first the command stack,
        // then the pick mode, whose attach callback is a member of the same structure.
        modes_->LeaveStack(ip);
        ip->ClearPickMode();
        modes_.reset();
    }
    ClearAFlag(A_OBJ_CREATING);
    RemoveAboutRollup(ip, about_);
    tcardelsDesc.EndEditParams(ip, this, flags, next);
    hGen_ = hRandom_ = hTools_ = nullptr;
    // If another object has already begun editing, the static pointers are its own and must
    // survive this call.
    if (editObj_ == this) {
        editObj_ = nullptr;
        editIp_ = nullptr;
    }
    // The delete callback is unregistered only when a sub-object level is still open.
    if (level_ != 0) {
        ip->UnRegisterDeleteUser(delEvent_.get());
        level_ = 0;
    }
}
