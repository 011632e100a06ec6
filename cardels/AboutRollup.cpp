/*
 * Adds and removes a rollup page whose dialog procedure completes the heading with the version
 * string; the heading's control ID travels as the page's LPARAM and comes back in WM_INITDIALOG.
 */
#include "AboutRollup.h"
#include "CardelsLibResources.h"
#include "CardelsModule.h"
#include "shared/host/CustomControls.h"
#include <string>

namespace {
INT_PTR AboutProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: {
        HWND heading = GetDlgItem(hWnd, int(lParam));
        TCHAR text[100] = {};
        GetWindowText(heading, text, int(sizeof text));
        SetWindowText(heading, (std::string(text) + " " + GetString(IDS_VERSION)).c_str());
        return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: GetCOREInterface()->RollupMouseMessage(hWnd, msg, wParam, lParam); return FALSE;
    default: return FALSE;
    }
}
}  // namespace

HWND AddAboutRollup(IObjParam* ip, int dialogID, int headingID) {
    return ip->AddRollupPage(CardelsModule(), dialogID, AboutProc, GetString(IDS_ABOUT), LPARAM(headingID),
                             APPENDROLL_CLOSED);
}

void RemoveAboutRollup(IObjParam* ip, HWND& page) {
    // Without a page or an interface nothing is deleted, but the handle is cleared either way, so
    // a second call does nothing.
    if (page && ip) ip->DeleteRollupPage(page);
    page = nullptr;
}
