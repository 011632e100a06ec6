/*
 * Connects the creation tools rollout to its object. The object holds the window handle from
 * WM_INITDIALOG until WM_DESTROY, and in between the two buttons start their tools on it. Messages
 * and commands without a case return FALSE.
 */
#include "ObjectNodes.h"
#include "TCardels.h"
#include "TCardelsDlgProcs.h"
#include "TCardelsPicking.h"
#include "TCardelsResources.h"
#include "shared/host/Interface.h"

INT_PTR TCardelsDlgProcTools::DlgProc(TimeValue t, IParamMap2*, HWND hWnd, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        // Placement is tested here once, as the rollout opens, and not again by this procedure.
        obj_->SetToolsRollout(hWnd);
        // Both tools place cardels through the object's node: none yet, no tools.
        const bool placed = !NodesOfObject(obj_).empty();
        EnableControl(hWnd, IDC_SELECT_OBJECTS, placed);
        EnableControl(hWnd, IDC_PATH_APPLY, placed);
        return TRUE;
    }
    case WM_DESTROY: obj_->SetToolsRollout(nullptr); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_SELECT_OBJECTS: {
            SelRefHitByName choose(obj_);
            if (IObjParam* ip = TCardels::EditInterface()) ip->DoHitByNameDialog(&choose);
            return TRUE;
        }
        case IDC_PATH_APPLY: obj_->PathTool(t); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}
