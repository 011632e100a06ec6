/*
 * Runs "Update" at the time the panel passes in and leaves other messages unhandled.
 */
#include "CdsurfDlgProcs.h"
#include "Cdsurf.h"
#include "CdsurfResources.h"

INT_PTR CdsurfDlgProc::DlgProc(TimeValue t, IParamMap2*, HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_COMMAND || LOWORD(wParam) != IDC_CDSURF_UPDATE) return FALSE;
    mod_->UpdateNow(t);
    return TRUE;
}
