/*
 * Handles the messages of the two rollups: the Convert button starts a conversion, and mouse
 * messages in About go on to the host.
 */
#include "AConvDlgProcs.h"
#include "AConv.h"
#include "AConvResources.h"
#include "shared/host/Interface.h"

INT_PTR AConvDlgProc::DlgProc(TimeValue t, IParamMap2*, HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && LOWORD(wParam) == IDC_ACONV_CONVERT) {
        AConv::Instance().Convert(t);
        return TRUE;
    }
    return FALSE;
}

INT_PTR AConvAboutProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Static, so that the interface stored at WM_INITDIALOG is still there for later mouse
    // messages.
    static Interface* ip = nullptr;
    switch (msg) {
    case WM_INITDIALOG: ip = GetCOREInterface(); return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        if (ip) ip->RollupMouseMessage(hWnd, msg, wParam, lParam);
        return FALSE;
    default: return FALSE;
    }
}
