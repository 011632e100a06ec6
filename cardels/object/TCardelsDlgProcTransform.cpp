#include "TCardels.h"
#include "TCardelsDlgProcs.h"
#include "TCardelsResources.h"

INT_PTR TCardelsDlgProcTransform::DlgProc(TimeValue, IParamMap2*, HWND hWnd, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: obj_->SetRandomnessRollout(hWnd); return TRUE;
    case WM_DESTROY: obj_->SetRandomnessRollout(nullptr); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_STORE_VALUES: obj_->StoreValues(); return TRUE;
        case IDC_RESEED_ALL: obj_->ReseedAll(); return TRUE;  // it refreshes the object
        default: return FALSE;
        }
    default: return FALSE;
    }
}
