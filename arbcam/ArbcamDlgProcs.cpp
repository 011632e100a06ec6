/*
 * Turns a press of the rollup's Update button into a call of UpdateArboraCameras and reports other
 * messages as unhandled.
 */
#include "ArbcamDlgProcs.h"
#include "Arbcam.h"
#include "ArbcamResources.h"

INT_PTR ArbcamDlgProc::DlgProc(TimeValue, IParamMap2*, HWND, UINT msg, WPARAM wParam, LPARAM) {
    // The low word of wParam is the control's ID; the notification code in the high word is not
    // looked at.
    if (msg == WM_COMMAND && LOWORD(wParam) == IDC_ARBCAM_UPDATE) {
        Arbcam::Instance().UpdateArboraCameras();
        return TRUE;
    }
    return FALSE;
}
