// The dialog functions of the binding over the headless panel: items found by
// control ID, texts, check states, enabling, window data, messages, owner
// drawing and the custom controls' interfaces.
#include "PanelWindows.h"
#include <algorithm>
#include <cstring>

using namespace host::panel;

HWND GetDlgItem(HWND dlg, int id) {
    auto* r = dynamic_cast<Rollup*>(FromHandle(dlg));
    PanelControl* c = r ? r->Find(id) : nullptr;
    return c ? ToHandle(c) : nullptr;
}
int GetDlgCtrlID(HWND w) {
    auto* c = dynamic_cast<PanelControl*>(FromHandle(w));
    return c ? c->id : 0;
}
BOOL EnableWindow(HWND w, BOOL on) {
    auto* c = dynamic_cast<PanelControl*>(FromHandle(w));
    if (!c) return FALSE;
    c->enabled = on != 0;
    if (c->buddy) c->buddy->enabled = on != 0;
    return TRUE;
}
BOOL IsWindowEnabled(HWND w) {
    auto* c = dynamic_cast<PanelControl*>(FromHandle(w));
    return c ? c->enabled : FALSE;
}
BOOL SetWindowText(HWND w, const TCHAR* text) {
    Window* win = FromHandle(w);
    if (auto* c = dynamic_cast<PanelControl*>(win)) c->text = text ? text : "";
    else if (auto* r = dynamic_cast<Rollup*>(win)) r->title = text ? text : "";
    else return FALSE;
    return TRUE;
}
int GetWindowText(HWND w, TCHAR* buf, int size) {
    if (!buf || size <= 0) return 0;
    Window* win = FromHandle(w);
    std::string s;
    if (auto* c = dynamic_cast<PanelControl*>(win)) s = c->text;
    else if (auto* r = dynamic_cast<Rollup*>(win)) s = r->title;
    size_t n = std::min(s.size(), size_t(size - 1));
    std::memcpy(buf, s.data(), n);
    buf[n] = 0;
    return int(n);
}
BOOL SetDlgItemText(HWND dlg, int id, const TCHAR* text) { return SetWindowText(GetDlgItem(dlg, id), text); }
UINT IsDlgButtonChecked(HWND dlg, int id) {
    auto* c = dynamic_cast<PanelControl*>(FromHandle(GetDlgItem(dlg, id)));
    return c && c->checked ? BST_CHECKED : BST_UNCHECKED;
}
BOOL CheckDlgButton(HWND dlg, int id, UINT check) {
    auto* c = dynamic_cast<PanelControl*>(FromHandle(GetDlgItem(dlg, id)));
    if (!c) return FALSE;
    c->checked = check == BST_CHECKED;
    return TRUE;
}
BOOL InvalidateRect(HWND w, const RECT*, BOOL) {
    Window* win = FromHandle(w);
    std::vector<PanelControl*> items;
    if (auto* c = dynamic_cast<PanelControl*>(win)) {
        if (c->kind == CTL_OWNERDRAW) items.push_back(c);
    } else if (auto* r = dynamic_cast<Rollup*>(win)) {
        for (auto& c : r->controls)
            if (c->kind == CTL_OWNERDRAW) items.push_back(c.get());
    }
    for (PanelControl* c : items) {
        DRAWITEMSTRUCT dis{};
        dis.CtlID = UINT(c->id);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hwndItem = ToHandle(c);
        dis.hDC = reinterpret_cast<HDC>(c);
        dis.rcItem = {0, 0, 100, 20};
        Send(c->rollup, WM_DRAWITEM, WPARAM(c->id), LPARAM(&dis));
    }
    return win != nullptr;
}
LONG_PTR SetWindowLongPtr(HWND w, int, LONG_PTR value) {
    Window* win = FromHandle(w);
    if (!win) return 0;
    LONG_PTR old = win->user;
    win->user = value;
    return old;
}
LONG_PTR GetWindowLongPtr(HWND w, int) {
    Window* win = FromHandle(w);
    return win ? win->user : 0;
}
LRESULT SendMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    Window* win = FromHandle(w);
    if (auto* r = dynamic_cast<Rollup*>(win)) return Send(r, msg, wp, lp);
    return 0;
}
BOOL GradientFill(HDC hdc, TRIVERTEX* v, ULONG n, void*, ULONG, ULONG) {
    auto* c = dynamic_cast<PanelControl*>(FromHandle(reinterpret_cast<HWND>(hdc)));
    if (!c || !v || n < 2) return FALSE;
    auto channel = [](WORD w) { return Number(float(w) / 65280.0f); };
    c->drawn = "gradient (" + channel(v[0].Red) + ", " + channel(v[0].Green) + ", " + channel(v[0].Blue) + ") to (" +
               channel(v[n - 1].Red) + ", " + channel(v[n - 1].Green) + ", " + channel(v[n - 1].Blue) + ")";
    return TRUE;
}

ISpinnerControl* GetISpinner(HWND w) {
    auto* c = dynamic_cast<PanelControl*>(FromHandle(w));
    return c && (c->kind == CTL_SPINNER || c->kind == CTL_EDIT || c->kind == CTL_SLIDER) ? &c->spinner : nullptr;
}
void ReleaseISpinner(ISpinnerControl*) {}
ICustButton* GetICustButton(HWND w) {
    auto* c = dynamic_cast<PanelControl*>(FromHandle(w));
    return c && (c->kind == CTL_BUTTON || c->kind == CTL_CHECKBUTTON) ? &c->button : nullptr;
}
void ReleaseICustButton(ICustButton*) {}
IColorSwatch* GetIColorSwatch(HWND w) {
    auto* c = dynamic_cast<PanelControl*>(FromHandle(w));
    return c && c->kind == CTL_COLORSWATCH ? &c->swatch : nullptr;
}
void ReleaseIColorSwatch(IColorSwatch*) {}
void InitCustomControls(HINSTANCE) {}
void InitCommonControls() {}
