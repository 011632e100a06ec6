#pragma once
#include "hostapp/image/Image.h"
#include "shared/host/CustomControls.h"
#include "shared/host/Interface.h"
#include "shared/host/ParamMap2.h"
#include <string>

namespace host {
// Makes the panel what the core interface's calls for rollups reach
// (CorePanel), and installs the handlers through which a reset, or the
// deletion of the node that shows it, closes the object edited, and a reset
// or the host's end closes the open utility; at start-up.
void InstallPanelServices();

// The headless command panel: rollups built from dialog templates, with
// controls addressed by their dialog control IDs.
HWND PanelAddRollup(HINSTANCE hInst, int dialogID, DLGPROC proc, const TCHAR* title, LPARAM param, DWORD flags,
                    int category);
void PanelDeleteRollup(HWND rollup);

// Opens an object (or modifier) in the panel (BeginEditParams with
// `flags`: BEGIN_EDIT_CREATE from the creation panel), closing what was open
// (EndEditParams). Null closes the panel.
void PanelEdit(ReferenceTarget* target, ULONG flags = 0);
ReferenceTarget* PanelEdited();
// The panel as text: the edited object, its rollups (title, open or rolled
// up) and their controls (IDs, kind, label, value, enabled).
std::string PanelText();
// What a user does. On failure (no such control, disabled, rolled up, a
// refused value) the answer is false with a message. A control ID that
// several rollups hold must come with the rollup's title; without it the
// answer is false with the rollups that hold it.
bool PanelPress(int controlID, std::string& error, const std::string& rollup = {});
// The value is applied by `apply`, which answers false with a message when
// the value does not fit the control.
struct PanelValue {
    enum Kind { Number, Boolean, Triple, Target, Text, None } kind = None;
    double number = 0;
    bool boolean = false;
    Point3 triple;
    ReferenceTarget* target = nullptr;
    std::string text;
};
bool PanelSetControl(int controlID, const PanelValue& value, std::string& error, const std::string& rollup = {});
// A control's state as a script checks it (disabled controls and those of
// rolled-up rollups too): kind and label as host.panel() shows them, the
// spinner's value, limits and indeterminate state, the check state and a
// check button's highlight colour, a swatch's colour, what an owner-drawn
// item drew.
struct PanelControlState {
    std::string kind, label, text, drawn;
    bool enabled = true, checked = false, indeterminate = false, highlighted = false;
    double value = 0, lo = 0, hi = 0;
    Color color;
    COLORREF highlight = 0;
};
bool PanelControlInfo(int controlID, PanelControlState& out, std::string& error, const std::string& rollup = {});
// What an owner-drawn item last drew (kOwnerDrawWidth x kOwnerDrawHeight).
bool PanelControlImage(int controlID, Image& out, std::string& error, const std::string& rollup = {});
// Opens or rolls up a rollup by title; answers false when there is none.
bool PanelSetRollupOpen(const std::string& title, bool open);
}  // namespace host
