/*
 * Writes the material's name and the library's version into the About control when the rollout's
 * dialog is initialised.
 */
#include "CMatDlgProcs.h"
#include "CMatResources.h"
#include "cardels/CardelsLibResources.h"
#include "cardels/CardelsModule.h"
#include "shared/host/CustomControls.h"
#include <string>

CMatAboutProc cmatAboutProc;

INT_PTR CMatAboutProc::DlgProc(TimeValue, IParamMap2*, HWND hWnd, UINT msg, WPARAM, LPARAM) {
    // FALSE leaves each other message to the default handling.
    if (msg != WM_INITDIALOG) return FALSE;
    const std::string title = std::string(GetString(IDS_CMAT_CLASSNAME)) + " " + GetString(IDS_VERSION);
    SetWindowText(GetDlgItem(hWnd, IDC_CMAT_ABOUT), title.c_str());
    return TRUE;
}
