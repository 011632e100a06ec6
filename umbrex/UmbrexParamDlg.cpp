/*
 * Opens the rollout on the type's parameter block and closes it again, keeping the type's pointer
 * to it in step.
 */
#include "UmbrexParamDlg.h"
#include "Umbrex.h"
#include "UmbrexLibResources.h"
#include "UmbrexModule.h"
#include "UmbrexResources.h"
#include "shared/host/CustomControls.h"
#include "shared/host/ParamMap2.h"
#include <string>

UmbrexParamDlg::UmbrexParamDlg(UmbrexType* type, Interface* ip) : type_(type) {
    IParamBlock2* pb = type->Params();
    // Without a block map_ stays null, which DeleteThis allows for.
    if (!pb) return;
    map_ = CreateCPParamMap2(0, pb, ip, UmbrexModule(), IDD_UMBREX, GetString(IDS_PARAMS), 0, nullptr);
    // The title reads the class name, then a blank and the version.
    if (HWND title = map_ ? GetDlgItem(map_->GetHWnd(), IDC_TITLE) : nullptr) {
        TCHAR text[100] = "";
        GetWindowText(title, text, int(sizeof text));
        const TCHAR* version = GetString(IDS_VERSION);
        // With the library's own strings, "Umbrex" becomes "Umbrex 2.4"; a missing version leaves
        // only the trailing blank.
        const std::string full = std::string(text) + " " + (version ? version : "");
        SetWindowText(title, full.c_str());
    }
}

void UmbrexParamDlg::DeleteThis() {
    if (map_) DestroyCPParamMap2(map_);
    if (type_) type_->DialogClosed(this);
    delete this;
}
