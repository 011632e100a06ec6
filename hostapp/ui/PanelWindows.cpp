/*
 * Owns the panel's windows and carries messages to them. PanelState holds the rollups and each
 * rollup holds its controls, while a separate set of live addresses decides whether a handle still
 * names a window. MakeRollup enters a rollup and its controls in that set and DestroyRollup takes
 * them out, so the two must stay in step. Notify packs a control's change as a message, and Send
 * passes it on.
 */
#include "PanelWindows.h"
#include "ParamMap.h"
#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace host::panel {
namespace {
std::unordered_set<Window*>& LiveWindows() {
    static auto* s = new std::unordered_set<Window*>;
    return *s;
}
}  // namespace

Window* FromHandle(HWND h) {
    // The pointer is only compared as an address here, so a handle to a freed window is never
    // dereferenced.
    auto* w = reinterpret_cast<Window*>(h);
    return LiveWindows().count(w) ? w : nullptr;
}

PanelState& P() {
    static auto* p = new PanelState;
    return *p;
}

TimeValue Now() { return GetCOREInterface()->GetTime(); }

void Notify(PanelControl* c, UINT msg) {
    if (msg == WM_COMMAND) Send(c->rollup, WM_COMMAND, MAKEWPARAM(WORD(c->id), BN_CLICKED), LPARAM(ToHandle(c)));
    else if (msg == CC_SPINNER_CHANGE)
        Send(c->rollup, msg, MAKEWPARAM(WORD(c->id), 0), LPARAM(static_cast<ISpinnerControl*>(&c->spinner)));
    else if (msg == CC_COLOR_CHANGE)
        Send(c->rollup, msg, MAKEWPARAM(WORD(c->id), 0), LPARAM(static_cast<IColorSwatch*>(&c->swatch)));
}

LRESULT Send(Rollup* r, UINT msg, WPARAM wp, LPARAM lp) {
    // A map takes precedence: with one attached, the rollup's own proc is not called.
    if (r->map) return r->map->Dispatch(msg, wp, lp);
    return r->proc ? r->proc(ToHandle(r), msg, wp, lp) : 0;
}

Rollup* MakeRollup(HINSTANCE hInst, int dialogID, const TCHAR* title, DWORD flags, int category) {
    auto r = std::make_unique<Rollup>();
    r->title = title ? title : "";
    r->open = !(flags & APPENDROLL_CLOSED);
    r->module = hInst;
    r->dialog = dialogID;
    r->category = category;
    if (const DialogTemplate* t = FindDialogTemplate(hInst, dialogID)) {
        if (r->title.empty()) r->title = t->title ? t->title : "";
        std::string last;
        for (const DialogControl& d : t->controls) {
            std::string text = d.text ? d.text : "";
            // Static text without an ID makes no control but labels the ones after it that have no
            // text. It stays in force until the next such text, so both halves of a spinner get
            // the same label.
            if ((d.kind == CTL_STATIC || d.kind == CTL_GROUP) && d.id < 0) {
                last = text;
                continue;
            }
            auto c = std::make_unique<PanelControl>(d, text.empty() ? last : text, r.get());
            LiveWindows().insert(c.get());
            r->controls.push_back(std::move(c));
        }
    }
    Rollup* raw = r.get();
    LiveWindows().insert(raw);
    auto& rs = P().rollups;
    // Inserting before the first higher category keeps equal ones in creation order: a new 100
    // among 100 and 200 goes between them.
    auto at = std::find_if(rs.begin(), rs.end(), [&](auto& o) { return o->category > category; });
    rs.insert(at, std::move(r));
    return raw;
}

void DestroyRollup(Rollup* r) {
    auto& rs = P().rollups;
    auto it = std::find_if(rs.begin(), rs.end(), [&](auto& o) { return o.get() == r; });
    if (it == rs.end()) return;
    // The addresses leave the live set before rs.erase frees the rollup and its controls.
    for (auto& c : r->controls) LiveWindows().erase(c.get());
    LiveWindows().erase(r);
    rs.erase(it);
}

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}
}  // namespace host::panel
