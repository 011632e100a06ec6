#pragma once
#include "hostapp/image/Image.h"
#include "shared/host/CustomControls.h"
#include "shared/host/Interface.h"
#include "shared/host/ParamMap2.h"
#include "shared/host/Resources.h"
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The headless panel's windows: rollups built from dialog templates and the
// controls in them, each handed out as a window handle. The pieces of the
// panel (the controls' interfaces, parameter maps, the dialog functions,
// what scripts do with it, automatic rollouts) share them through here.
namespace host::panel {
struct Rollup;
struct PanelControl;
class ParamMapImpl;

// Every rollup and control is a window; handles are checked against the
// live set so that a stale handle is harmless.
struct Window {
    bool isRollup;
    LONG_PTR user = 0;
    explicit Window(bool r) : isRollup(r) {}
    virtual ~Window() = default;
};
// The window a handle names; null for a handle of no live window.
Window* FromHandle(HWND h);
inline HWND ToHandle(Window* w) { return reinterpret_cast<HWND>(w); }

// A control as plug-ins reach it: through the custom controls' interfaces.
class SpinnerImpl : public ISpinnerControl {
public:
    explicit SpinnerImpl(PanelControl* c) : c_(c) {}
    float GetFVal() override;
    int GetIVal() override { return int(std::lround(GetFVal())); }
    void SetValue(float v, BOOL notify) override;
    void SetValue(int v, BOOL notify) override { SetValue(float(v), notify); }
    void SetLimits(float lo, float hi, BOOL limitCur) override;
    void SetLimits(int lo, int hi, BOOL limitCur) override { SetLimits(float(lo), float(hi), limitCur); }
    void SetScale(float) override {}
    void SetAutoScale(BOOL) override {}
    void LinkToEdit(HWND edit, EditSpinnerType type) override;
    void SetIndeterminate(BOOL on) override;
    BOOL IsIndeterminate() override;
    void Enable(BOOL on) override;
    BOOL IsEnabled() override;

private:
    PanelControl* c_;
};

class ButtonImpl : public ICustButton {
public:
    explicit ButtonImpl(PanelControl* c) : c_(c) {}
    void SetType(int type) override;
    void SetCheck(BOOL on) override;
    BOOL IsChecked() override;
    void SetText(const TCHAR* text) override;
    void SetHighlightColor(COLORREF c) override;
    void Enable(BOOL on) override;
    BOOL IsEnabled() override;

private:
    PanelControl* c_;
};

class SwatchImpl : public IColorSwatch {
public:
    explicit SwatchImpl(PanelControl* c) : c_(c) {}
    Color GetColor() override;
    void SetColor(const Color& c, BOOL notify) override;

private:
    PanelControl* c_;
};

struct PanelControl : Window {
    int id;
    ControlKind kind;
    std::string label, text, drawn;
    bool enabled = true, checked = false, indeterminate = false, isInt = false, checkType = false;
    float value = 0, lo = -3.4e38f, hi = 3.4e38f;
    bool highlighted = false;  // a check button's colour when pressed in (SetHighlightColor)
    COLORREF highlight = 0;
    Image picture;             // what an owner-drawn item last drew
    Color color;
    Rollup* rollup;
    PanelControl* buddy = nullptr;  // the other half of a spinner
    ParamID param = -1;             // the parameter it shows, if any
    int radioValue = 0;
    SpinnerImpl spinner{this};
    ButtonImpl button{this};
    SwatchImpl swatch{this};
    PanelControl(const DialogControl& d, const std::string& lbl, Rollup* r)
        : Window(false), id(d.id), kind(d.kind), label(lbl), text(d.text ? d.text : ""), rollup(r) {
        checkType = kind == CTL_CHECKBUTTON || kind == CTL_CHECKBOX;
        if (kind == CTL_OWNERDRAW) ClearPicture();
    }
    // An owner-drawn item's surface before anything drew on it: the panel's grey.
    void ClearPicture();
    // The spinner half of a pair holds the value.
    PanelControl* Value() { return kind == CTL_EDIT && buddy ? buddy : this; }
};

struct Rollup : Window {
    std::string title;
    bool open = true;
    HINSTANCE module = nullptr;
    int dialog = 0;
    DLGPROC proc = nullptr;
    int category = ROLLUP_CAT_STANDARD;
    ParamMapImpl* map = nullptr;
    std::vector<std::unique_ptr<PanelControl>> controls;
    Rollup() : Window(true) {}
    PanelControl* Find(int id) {
        for (auto& c : controls)
            if (c->id == id) return c.get();
        return nullptr;
    }
};

struct PanelState {
    std::vector<std::unique_ptr<Rollup>> rollups;
    ReferenceTarget* edited = nullptr;
    uint64_t editedSerial = 0;
    std::map<ParamBlockDesc2*, IParamMap2*> autoMaps;
};
PanelState& P();

// The time the panel shows values at: the host's current time.
TimeValue Now();
// Hands a message to the rollup's dialog procedure (or its map's).
LRESULT Send(Rollup* r, UINT msg, WPARAM wp, LPARAM lp);
// Tells the rollup that the user changed a control (WM_COMMAND,
// CC_SPINNER_CHANGE or CC_COLOR_CHANGE).
void Notify(PanelControl* c, UINT msg);
// A rollup with the controls of the module's dialog template, placed among
// the others by category.
Rollup* MakeRollup(HINSTANCE hInst, int dialogID, const TCHAR* title, DWORD flags, int category);
void DestroyRollup(Rollup* r);
// The size of an owner-drawn item (its DRAWITEMSTRUCT's rcItem), pixels.
constexpr LONG kOwnerDrawWidth = 100;
constexpr LONG kOwnerDrawHeight = 20;
// Asks every owner-drawn item of the rollup (or the one control) to draw
// itself (WM_DRAWITEM), as a window does when it is shown or invalidated.
void DrawItems(Window* w);
// A number as the panel's text shows it ("%g").
std::string Number(float v);
}  // namespace host::panel
