/*
 * Handles the button clicks of the two rollups and leaves every other message to the caller by
 * returning FALSE.
 */
#include "CdcamDlgProcs.h"
#include "Cdcam.h"
#include "CdcamResources.h"
#include "VizWorkaround.h"
#include "shared/host/Interface.h"

INT_PTR CdcamDlgProcGen::DlgProc(TimeValue, IParamMap2*, HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && LOWORD(wParam) == IDC_CDCAM_VIZ_APPLY) {
        // The edit interface is null when no Look modifier is being edited; the core interface
        // then takes its place.
        IObjParam* ip = Cdcam::EditInterface();
        ApplyVizWorkaround(ip ? ip : GetCOREInterface());
        return TRUE;
    }
    return FALSE;
}

INT_PTR CdcamDlgProcShadow::DlgProc(TimeValue, IParamMap2*, HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && LOWORD(wParam) == IDC_CDCAM_LIGHT_CLEAR) {
        look_->ClearLight();
        return TRUE;
    }
    return FALSE;
}
