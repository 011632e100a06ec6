#include "AboutRollup.h"
#include "CardelsModule.h"
#include "CardelsResources.h"
#include "shared/host/CustomControls.h"
#include <string>

namespace {
// Keeps the host interface to pass the mouse on, so the panel can be
// dragged by the rollup.
INT_PTR AboutDlgProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: SetWindowLongPtr(hWnd, GWLP_USERDATA, LONG_PTR(lParam)); return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        if (auto* ip = reinterpret_cast<Interface*>(GetWindowLongPtr(hWnd, GWLP_USERDATA)))
            ip->RollupMouseMessage(hWnd, msg, wParam, lParam);
        return TRUE;
    default: return FALSE;
    }
}
}  // namespace

HWND AddAboutRollup(IObjParam* ip, const TCHAR* className) {
    HWND h = ip->AddRollupPage(CardelsModule(), IDD_ABOUT, AboutDlgProc, GetString(IDS_ABOUT), LPARAM(ip),
                               APPENDROLL_CLOSED, ROLLUP_CAT_STANDARD);
    const std::string heading = std::string(className) + " " + GetString(IDS_VERSION);
    SetDlgItemText(h, IDC_ABOUT_HEADING, heading.c_str());
    return h;
}
