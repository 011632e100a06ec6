// The dialog functions of the binding over the headless panel: items found by
// control ID, texts, check states, enabling, window data, messages, owner
// drawing and the custom controls' interfaces.
#include "PanelWindows.h"
#include <algorithm>
#include <cstring>

using namespace host::panel;

// Only a rollup's handle can be searched. A control's handle, or an ID the rollup does not hold,
// gives null, which the functions below pass on and report as a failure or an unchecked box.
HWND GetDlgItem(HWND dlg, int id) {
    auto* r = dynamic_cast<Rollup*>(FromHandle(dlg));
    PanelControl* c = r ? r->Find(id) : nullptr;
    return c ? ToHandle(c) : nullptr;
}
int GetDlgCtrlID(HWND w) {
    auto* c = dynamic_cast<PanelControl*>(FromHandle(w));
    return c ? c->id : 0;
}
// The buddy takes the same state because FindControl in PanelScript.cpp tests only the control
// whose ID was given: an edit field and its spinner must both refuse or both accept. The answer
// tells whether `w` was a control, not what its state was before.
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
// Copies at most `size - 1` characters and always ends them with a zero once the buffer is usable:
// "Radius" into a buffer of 4 gives "Rad" and the answer 3. A handle that is neither control nor
// rollup leaves an empty string and 0.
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
    // Any value but BST_CHECKED, the indeterminate one included, clears the box. The dialog
    // procedure is not told.
    c->checked = check == BST_CHECKED;
    return TRUE;
}
namespace host::panel {
// Asks the dialog procedure to draw: one item when given a control, every owner-drawn item when
// given a rollup, nothing for null. The items are gathered first, so the loop that sends messages
// does not walk `r->controls` while the procedure runs.
void DrawItems(Window* win) {
    std::vector<PanelControl*> items;
    if (auto* c = dynamic_cast<PanelControl*>(win)) {
        if (c->kind == CTL_OWNERDRAW) items.push_back(c);
    } else if (auto* r = dynamic_cast<Rollup*>(win)) {
        for (auto& c : r->controls)
            if (c->kind == CTL_OWNERDRAW) items.push_back(c.get());
    }
    for (PanelControl* c : items) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_STATIC;
        dis.CtlID = UINT(c->id);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hwndItem = ToHandle(c);
        // GradientFill casts this back to an HWND and looks it up as a control, so the two casts
        // must change together.
        dis.hDC = reinterpret_cast<HDC>(c);  // the item's own surface
        dis.rcItem = {0, 0, kOwnerDrawWidth, kOwnerDrawHeight};
        Send(c->rollup, WM_DRAWITEM, WPARAM(c->id), LPARAM(&dis));
    }
}
}  // namespace host::panel

// Draws at once instead of waiting for a paint message. The rectangle and the erase flag are
// ignored: whole items are redrawn.
BOOL InvalidateRect(HWND w, const RECT*, BOOL) {
    Window* win = FromHandle(w);
    DrawItems(win);
    return win != nullptr;
}
// The index is ignored, so each window has a single slot and all indices share it. An answer of 0
// can mean an old value of 0 or an unknown handle.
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
namespace {
// A 16-bit channel of a gradient's corner (0..0xFF00) as 8 bits.
uint8_t Channel8(double c16) { return uint8_t(std::clamp(int(std::lround(c16)) + 128, 0, 0xFFFF) >> 8); }

// Fills [a.x, b.x) x [a.y, b.y) of the picture, the colour running from a's
// to b's across it (horizontal) or down it: the first column (row) has a's
// colour, the last one b's.
void FillGradientRect(Image& pic, const TRIVERTEX& a, const TRIVERTEX& b, bool horizontal) {
    // The corners may come in either order and reach outside the picture; an empty overlap leaves
    // the loops without a pass.
    const LONG x0 = std::max<LONG>(0, std::min(a.x, b.x)), x1 = std::min<LONG>(pic.width, std::max(a.x, b.x));
    const LONG y0 = std::max<LONG>(0, std::min(a.y, b.y)), y1 = std::min<LONG>(pic.height, std::max(a.y, b.y));
    // Start and span come from the unclipped corners, so clipping cuts the gradient without
    // shifting its colours: from x = -10 to 30, column 0 has t = 10/39.
    const LONG from = horizontal ? std::min(a.x, b.x) : std::min(a.y, b.y);
    const LONG span = horizontal ? std::abs(b.x - a.x) : std::abs(b.y - a.y);
    const bool flipped = horizontal ? b.x < a.x : b.y < a.y;
    for (LONG y = y0; y < y1; ++y)
        for (LONG x = x0; x < x1; ++x) {
            // Dividing by `span - 1` lets the last pixel reach 1: a span of 5 gives 0, 0.25, 0.5,
            // 0.75, 1. A span of 1 would divide by zero and takes 0.
            double t = span > 1 ? double((horizontal ? x : y) - from) / double(span - 1) : 0.0;
            if (flipped) t = 1 - t;
            uint8_t* p = pic.pixel(int(x), int(y));
            // Halfway from 0 to 0xFF00 is 32640; adding 128 and dropping the low byte gives 128.
            p[0] = Channel8(a.Red + (double(b.Red) - a.Red) * t);
            p[1] = Channel8(a.Green + (double(b.Green) - a.Green) * t);
            p[2] = Channel8(a.Blue + (double(b.Blue) - a.Blue) * t);
            p[3] = 0xFF;
        }
}
}  // namespace

BOOL GradientFill(HDC hdc, TRIVERTEX* v, ULONG n, void* mesh, ULONG nMesh, ULONG mode) {
    auto* c = dynamic_cast<PanelControl*>(FromHandle(reinterpret_cast<HWND>(hdc)));
    if (!c || !v || n < 2 || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)) return FALSE;
    const bool horizontal = mode == GRADIENT_FILL_RECT_H;
    if (c->kind == CTL_OWNERDRAW) {
        if (!mesh || nMesh == 0) {
            FillGradientRect(c->picture, v[0], v[1], horizontal);
        } else {
            const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
            for (ULONG i = 0; i < nMesh; ++i) {
                // Rectangles before a bad index stay painted, while `c->drawn` keeps its previous
                // text.
                if (rects[i].UpperLeft >= n || rects[i].LowerRight >= n) return FALSE;
                FillGradientRect(c->picture, v[rects[i].UpperLeft], v[rects[i].LowerRight], horizontal);
            }
        }
    }
    // 65280 is 0xFF00, a full channel, so it becomes 1 and 32640 becomes 0.5. The text names the
    // first and last vertex whatever the mesh says, and is recorded for controls that are not
    // owner-drawn too.
    auto channel = [](WORD w) { return Number(float(w) / 65280.0f); };
    c->drawn = "gradient (" + channel(v[0].Red) + ", " + channel(v[0].Green) + ", " + channel(v[0].Blue) + ") to (" +
               channel(v[n - 1].Red) + ", " + channel(v[n - 1].Green) + ", " + channel(v[n - 1].Blue) + ")";
    return TRUE;
}

// The interface is a member of the control and lives only as long as it does, which is why
// releasing it does nothing. The button and swatch getters work the same way.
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
