#include "Panel.h"
#include "hostapp/runtime/CoreServices.h"
#include "hostapp/runtime/Registry.h"
#include "shared/host/Hold.h"
#include "shared/host/INode.h"
#include "shared/host/Modifier.h"
#include "shared/host/Mtl.h"
#include "shared/host/Notify.h"
#include "shared/host/Object.h"
#include "shared/host/Resources.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_set>

namespace host {
namespace {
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
std::unordered_set<Window*>& LiveWindows() {
    static auto* s = new std::unordered_set<Window*>;
    return *s;
}
Window* FromHandle(HWND h) {
    auto* w = reinterpret_cast<Window*>(h);
    return LiveWindows().count(w) ? w : nullptr;
}
HWND ToHandle(Window* w) { return reinterpret_cast<HWND>(w); }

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
    void SetHighlightColor(COLORREF) override {}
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
    }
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
    bool handlersRegistered = false;
};
PanelState& P() {
    static auto* p = new PanelState;
    return *p;
}

TimeValue Now() { return GetCOREInterface()->GetTime(); }

LRESULT Send(Rollup* r, UINT msg, WPARAM wp, LPARAM lp);

void Notify(PanelControl* c, UINT msg) {
    if (msg == WM_COMMAND)
        Send(c->rollup, WM_COMMAND, MAKEWPARAM(WORD(c->id), BN_CLICKED), LPARAM(ToHandle(c)));
    else if (msg == CC_SPINNER_CHANGE)
        Send(c->rollup, msg, MAKEWPARAM(WORD(c->id), 0), LPARAM(static_cast<ISpinnerControl*>(&c->spinner)));
    else if (msg == CC_COLOR_CHANGE)
        Send(c->rollup, msg, MAKEWPARAM(WORD(c->id), 0), LPARAM(static_cast<IColorSwatch*>(&c->swatch)));
}

// ---- controls' interfaces
float SpinnerImpl::GetFVal() { return c_->Value()->value; }
void SpinnerImpl::SetValue(float v, BOOL notify) {
    PanelControl* s = c_->Value();
    s->value = std::clamp(v, s->lo, s->hi);
    if (s->isInt) s->value = std::round(s->value);
    s->indeterminate = false;
    if (notify) Notify(s, CC_SPINNER_CHANGE);
}
void SpinnerImpl::SetLimits(float lo, float hi, BOOL limitCur) {
    PanelControl* s = c_->Value();
    s->lo = lo;
    s->hi = hi;
    if (limitCur) s->value = std::clamp(s->value, lo, hi);
}
void SpinnerImpl::LinkToEdit(HWND edit, EditSpinnerType type) {
    auto* e = dynamic_cast<PanelControl*>(FromHandle(edit));
    PanelControl* s = c_->Value();
    if (e && e != s) {
        e->buddy = s;
        s->buddy = e;
    }
    s->isInt = type == EDITTYPE_INT || type == EDITTYPE_POS_INT;
}
void SpinnerImpl::SetIndeterminate(BOOL on) { c_->Value()->indeterminate = on != 0; }
BOOL SpinnerImpl::IsIndeterminate() { return c_->Value()->indeterminate; }
void SpinnerImpl::Enable(BOOL on) {
    PanelControl* s = c_->Value();
    s->enabled = on != 0;
    if (s->buddy) s->buddy->enabled = on != 0;
}
BOOL SpinnerImpl::IsEnabled() { return c_->Value()->enabled; }

void ButtonImpl::SetType(int type) { c_->checkType = type == CBT_CHECK; }
void ButtonImpl::SetCheck(BOOL on) { c_->checked = on != 0; }
BOOL ButtonImpl::IsChecked() { return c_->checked; }
void ButtonImpl::SetText(const TCHAR* t) { c_->text = t ? t : ""; }
void ButtonImpl::Enable(BOOL on) { c_->enabled = on != 0; }
BOOL ButtonImpl::IsEnabled() { return c_->enabled; }

Color SwatchImpl::GetColor() { return c_->color; }
void SwatchImpl::SetColor(const Color& c, BOOL notify) {
    c_->color = c;
    if (notify) Notify(c_, CC_COLOR_CHANGE);
}

// ---- parameter maps
class ParamMapImpl : public IParamMap2 {
public:
    ParamMapImpl(MapID id, IParamBlock2* pb, Rollup* r, ParamMap2UserDlgProc* proc)
        : id_(id), pb_(pb), pbSerial_(pb ? pb->HostSerial() : 0), rollup_(r), proc_(proc) {
        Bind();
        if (pb_) pb_->SetMap(this, id_);
        Invalidate();
    }
    ~ParamMapImpl() override {
        if (BlockAlive()) pb_->SetMap(nullptr, id_);
    }
    bool BlockAlive() const { return pb_ && host::IsAlive(pb_, pbSerial_); }

    IParamBlock2* GetParamBlock() override { return pb_; }
    HWND GetHWnd() override { return ToHandle(rollup_); }
    MapID GetMapID() override { return id_; }
    void Invalidate(ParamID id = -1, int = -1) override {
        if (!BlockAlive()) return;
        for (auto& c : rollup_->controls)
            if (c->param >= 0 && (id == -1 || c->param == id)) Show(*c);
    }
    void Enable(ParamID id, BOOL on, int) override {
        for (auto& c : rollup_->controls)
            if (c->param == id) c->enabled = on != 0;
    }
    void SetText(ParamID id, const TCHAR* t, int) override {
        for (auto& c : rollup_->controls)
            if (c->param == id) {
                c->text = t ? t : "";
                return;
            }
    }
    void SetUserDlgProc(ParamMap2UserDlgProc* proc) override {
        if (proc_ == proc) return;
        if (proc_) proc_->DeleteThis();
        proc_ = proc;
        if (proc_) proc_->DlgProc(Now(), this, ToHandle(rollup_), WM_INITDIALOG, 0, 0);
    }
    ParamMap2UserDlgProc* GetUserDlgProc() override { return proc_; }
    void Detach() {
        if (proc_) {
            proc_->DlgProc(Now(), this, ToHandle(rollup_), WM_DESTROY, 0, 0);
            proc_->DeleteThis();
        }
        proc_ = nullptr;
    }
    LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
        return proc_ ? proc_->DlgProc(Now(), this, ToHandle(rollup_), msg, wp, lp) : 0;
    }

    // Shows the block's value in a control.
    void Show(PanelControl& c) {
        const ParamDef& d = pb_->GetParamDef(c.param);
        TimeValue t = Now();
        Interval iv = FOREVER;
        int bt = base_type(d.type);
        if (c.kind == CTL_SPINNER || c.kind == CTL_EDIT || c.kind == CTL_SLIDER) {
            PanelControl* s = c.Value();
            if (bt == TYPE_STRING || bt == TYPE_FILENAME) {
                const char* str = "";
                pb_->GetValue(c.param, t, str, iv);
                s->text = str ? str : "";
            } else if (is_float_type(bt)) {
                pb_->GetValue(c.param, t, s->value, iv);
                if (bt == TYPE_ANGLE) s->value = s->value * 180.0f / 3.14159265f;
                if (bt == TYPE_PCNT_FRAC) s->value *= 100.0f;
            } else {
                int i = 0;
                pb_->GetValue(c.param, t, i, iv);
                s->value = float(i);
            }
            s->indeterminate = false;
        } else if (c.kind == CTL_RADIO) {
            int i = 0;
            pb_->GetValue(c.param, t, i, iv);
            c.checked = i == c.radioValue;
        } else if (c.kind == CTL_CHECKBOX || c.kind == CTL_CHECKBUTTON) {
            int i = 0;
            pb_->GetValue(c.param, t, i, iv);
            c.checked = i != 0;
        } else if (c.kind == CTL_COLORSWATCH) {
            pb_->GetValue(c.param, t, c.color, iv);
        } else if (c.kind == CTL_BUTTON && is_ref_type(bt)) {
            ReferenceTarget* r = nullptr;
            pb_->GetValue(c.param, t, r, iv);
            if (!r) c.text = bt == TYPE_INODE ? c.label : "None";
            else if (auto* n = dynamic_cast<INode*>(r)) c.text = n->GetName();
            else {
                MSTR name;
                r->GetClassName(name);
                c.text = name;
            }
        }
    }

private:
    // Each parameter with a control finds its dialog items by ID.
    void Bind() {
        if (!pb_ || !pb_->GetDesc()) return;
        for (const ParamDef& d : pb_->GetDesc()->paramdefs) {
            for (size_t k = 0; k < d.ctrl_IDs.size(); ++k) {
                PanelControl* c = rollup_->Find(d.ctrl_IDs[k]);
                if (!c) continue;
                c->param = d.ID;
                if (d.ctrl_type == TYPE_RADIO) c->radioValue = k < d.radio_vals.size() ? d.radio_vals[k] : int(k);
                if (d.ctrl_type == TYPE_SPINNER || d.ctrl_type == TYPE_SLIDER) {
                    c->isInt = d.spin_type == EDITTYPE_INT || d.spin_type == EDITTYPE_POS_INT;
                    if (d.has_range) {
                        c->lo = is_float_type(d.type) ? d.range_low.f : float(d.range_low.i);
                        c->hi = is_float_type(d.type) ? d.range_high.f : float(d.range_high.i);
                    }
                }
                if (d.ctrl_type == TYPE_CHECKBUTTON) c->checkType = true;
            }
            if ((d.ctrl_type == TYPE_SPINNER || d.ctrl_type == TYPE_SLIDER) && d.ctrl_IDs.size() == 2) {
                PanelControl* a = rollup_->Find(d.ctrl_IDs[0]);
                PanelControl* b = rollup_->Find(d.ctrl_IDs[1]);
                if (a && b) {
                    PanelControl* spin = b->kind == CTL_EDIT ? a : b;
                    PanelControl* edit = spin == a ? b : a;
                    edit->buddy = spin;
                    spin->buddy = edit;
                    spin->isInt = edit->isInt;
                    spin->lo = edit->lo;
                    spin->hi = edit->hi;
                }
            }
        }
    }

    MapID id_;
    IParamBlock2* pb_;
    uint64_t pbSerial_;
    Rollup* rollup_;
    ParamMap2UserDlgProc* proc_;
};

LRESULT Send(Rollup* r, UINT msg, WPARAM wp, LPARAM lp) {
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
    auto at = std::find_if(rs.begin(), rs.end(), [&](auto& o) { return o->category > category; });
    rs.insert(at, std::move(r));
    return raw;
}

void DestroyRollup(Rollup* r) {
    auto& rs = P().rollups;
    auto it = std::find_if(rs.begin(), rs.end(), [&](auto& o) { return o.get() == r; });
    if (it == rs.end()) return;
    for (auto& c : r->controls) LiveWindows().erase(c.get());
    LiveWindows().erase(r);
    rs.erase(it);
}

// What the core interface asks of the panel.
class PanelForCore : public CorePanel {
public:
    HWND AddRollup(HINSTANCE hInst, int dialogID, DLGPROC proc, const TCHAR* title, LPARAM param, DWORD flags,
                   int category) override {
        return PanelAddRollup(hInst, dialogID, proc, title, param, flags, category);
    }
    void DeleteRollup(HWND rollup) override { PanelDeleteRollup(rollup); }
};

// The core interface reaches the panel from the moment the library loads.
const bool kPanelInstalled = [] {
    InstallCorePanel(new PanelForCore);  // lives as long as the process
    return true;
}();

void OnReset(void*, NotifyInfo*) { PanelEdit(nullptr); }
void OnNodeDeleted(void*, NotifyInfo* info) {
    auto* n = static_cast<INode*>(info->callParam);
    ReferenceTarget* e = PanelEdited();
    if (!n || !e) return;
    Object* o = n->GetObjectRef();
    if (e == n || (o && (o == e || o->FindBaseObject() == e))) PanelEdit(nullptr);
    for (int i = 0; i < n->NumWSModifiers(); ++i)
        if (n->GetWSModifier(i) == e) PanelEdit(nullptr);
}

PanelControl* FindControl(int id, std::string& error) {
    PanelControl* found = nullptr;
    for (auto& r : P().rollups)
        if (PanelControl* c = r->Find(id)) {
            found = c;
            if (r->open) break;
        }
    if (!found) error = "the panel has no control " + std::to_string(id);
    else if (!found->rollup->open) error = "control " + std::to_string(id) + " is in the rolled-up rollup \"" +
                                           found->rollup->title + "\"";
    else if (!found->enabled) error = "control " + std::to_string(id) + " is disabled";
    else return found;
    return nullptr;
}

// Writes a control's new state through to its parameter as one undo step.
template <typename F>
bool WriteParam(PanelControl* c, F set, std::string& error) {
    if (c->param < 0 || !c->rollup->map || !c->rollup->map->BlockAlive()) return true;
    IParamBlock2* pb = c->rollup->map->GetParamBlock();
    const bool own = !theHold.Holding();
    if (own) theHold.Begin();
    BOOL ok = set(pb, c->param);
    if (own) theHold.Accept("Parameter Change");
    if (!ok) error = "control " + std::to_string(c->id) + " refused the value";
    c->rollup->map->Invalidate(c->param);
    return ok;
}

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

const char* KindName(const PanelControl& c) {
    switch (c.kind) {
    case CTL_BUTTON: return c.checkType ? "checkbutton" : "button";
    case CTL_CHECKBOX: return "checkbox";
    case CTL_RADIO: return "radio";
    case CTL_EDIT: return c.buddy ? "spinner" : "edit";
    case CTL_SPINNER: return "spinner";
    case CTL_CHECKBUTTON: return "checkbutton";
    case CTL_COLORSWATCH: return "swatch";
    case CTL_SLIDER: return "slider";
    case CTL_OWNERDRAW: return "drawn";
    case CTL_GROUP: return "group";
    default: return "static";
    }
}
}  // namespace

HWND PanelAddRollup(HINSTANCE hInst, int dialogID, DLGPROC proc, const TCHAR* title, LPARAM param, DWORD flags,
                    int category) {
    Rollup* r = MakeRollup(hInst, dialogID, title, flags, category);
    r->proc = proc;
    if (proc) proc(ToHandle(r), WM_INITDIALOG, 0, param);
    return ToHandle(r);
}

void PanelDeleteRollup(HWND h) {
    auto* r = dynamic_cast<Rollup*>(FromHandle(h));
    if (!r) return;
    if (r->proc) r->proc(h, WM_DESTROY, 0, 0);
    DestroyRollup(r);
}

ReferenceTarget* PanelEdited() {
    PanelState& p = P();
    if (p.edited && !host::IsAlive(p.edited, p.editedSerial)) {
        // The object went without closing its rollups: drop them unseen.
        p.edited = nullptr;
        p.autoMaps.clear();
        while (!p.rollups.empty()) {
            Rollup* r = p.rollups.back().get();
            delete r->map;
            r->map = nullptr;
            DestroyRollup(r);
        }
    }
    return p.edited;
}

void PanelEdit(ReferenceTarget* target) {
    PanelState& p = P();
    if (!p.handlersRegistered) {
        RegisterNotification(OnReset, nullptr, NOTIFY_SYSTEM_PRE_RESET);
        RegisterNotification(OnNodeDeleted, nullptr, NOTIFY_SCENE_PRE_DELETED_NODE);
        p.handlersRegistered = true;
    }
    Interface* ip = GetCOREInterface();
    ReferenceTarget* prev = PanelEdited();
    if (prev == target) return;
    if (prev) {
        p.edited = nullptr;
        prev->EndEditParams(ip, END_EDIT_REMOVEUI, target);
        prev->ClearAFlag(A_OBJ_BEING_EDITED | A_MOD_BEING_EDITED);
    }
    if (!target) return;
    p.edited = target;
    p.editedSerial = target->HostSerial();
    SClass_ID sc = target->SuperClassID();
    target->SetAFlag(sc == OSM_CLASS_ID || sc == WSM_CLASS_ID ? A_MOD_BEING_EDITED : A_OBJ_BEING_EDITED);
    target->BeginEditParams(ip, 0, prev);
}

std::string PanelText() {
    std::string out;
    if (ReferenceTarget* e = PanelEdited()) {
        MSTR name;
        e->GetClassName(name);
        out += "editing " + name + "\n";
    }
    for (auto& r : P().rollups) {
        out += "rollup \"" + r->title + "\" " + (r->open ? "open" : "rolled up") + "\n";
        for (auto& c : r->controls) {
            if (c->kind == CTL_SPINNER && c->buddy) continue;  // shown with its edit field
            std::string ids = std::to_string(c->id);
            if (c->buddy) ids += "/" + std::to_string(c->buddy->id);
            // A static shows what it says now; other controls their label.
            const std::string& label = c->kind == CTL_STATIC ? c->text : c->label;
            std::string line = "  " + ids + " " + KindName(*c) + " \"" + label + "\"";
            PanelControl* v = c->Value();
            switch (c->kind) {
            case CTL_EDIT:
            case CTL_SPINNER:
            case CTL_SLIDER:
                if (c->buddy || c->kind != CTL_EDIT) line += " = " + (v->indeterminate ? std::string("---") : Number(v->value));
                else line += " = \"" + c->text + "\"";
                break;
            case CTL_CHECKBOX:
            case CTL_RADIO:
            case CTL_CHECKBUTTON: line += c->checked ? " = on" : " = off"; break;
            case CTL_COLORSWATCH:
                line += " = (" + Number(c->color.r) + ", " + Number(c->color.g) + ", " + Number(c->color.b) + ")";
                break;
            case CTL_BUTTON:
                if (c->checkType) line += c->checked ? " = on" : " = off";
                if (c->text != c->label) line += " shows \"" + c->text + "\"";
                break;
            case CTL_OWNERDRAW:
                if (!c->drawn.empty()) line += " = " + c->drawn;
                break;
            default: break;
            }
            if (!c->enabled) line += " (disabled)";
            out += line + "\n";
        }
    }
    return out;
}

bool PanelPress(int id, std::string& error) {
    PanelControl* c = FindControl(id, error);
    if (!c) return false;
    switch (c->kind) {
    case CTL_RADIO:
        if (!WriteParam(c, [&](IParamBlock2* pb, ParamID p) { return pb->SetValue(p, Now(), c->radioValue); }, error))
            return false;
        c->checked = true;
        break;
    case CTL_CHECKBOX:
    case CTL_CHECKBUTTON:
    case CTL_BUTTON:
        if (c->checkType) {
            bool on = !c->checked;
            if (!WriteParam(c, [&](IParamBlock2* pb, ParamID p) { return pb->SetValue(p, Now(), int(on)); }, error))
                return false;
            c->checked = on;
        }
        break;
    default:
        error = "control " + std::to_string(id) + " cannot be pressed (it is a " + KindName(*c) + ")";
        return false;
    }
    Notify(c, WM_COMMAND);
    return true;
}

bool PanelSetControl(int id, const PanelValue& v, std::string& error) {
    PanelControl* c = FindControl(id, error);
    if (!c) return false;
    const std::string name = "control " + std::to_string(id);
    switch (c->kind) {
    case CTL_EDIT:
    case CTL_SPINNER:
    case CTL_SLIDER: {
        PanelControl* s = c->Value();
        if (c->kind == CTL_EDIT && !c->buddy) {
            if (v.kind != PanelValue::Text) return error = name + " expects a string", false;
            c->text = v.text;
            Notify(c, WM_COMMAND);
            return true;
        }
        if (v.kind != PanelValue::Number) return error = name + " expects a number", false;
        if (s->isInt && v.number != std::floor(v.number)) return error = name + " expects an integer", false;
        s->value = std::clamp(float(v.number), s->lo, s->hi);
        s->indeterminate = false;
        float val = s->value;
        if (!WriteParam(s, [&](IParamBlock2* pb, ParamID p) {
                const ParamDef& d = pb->GetParamDef(p);
                if (is_float_type(d.type)) {
                    float f = val;
                    if (base_type(d.type) == TYPE_ANGLE) f = f * 3.14159265f / 180.0f;
                    if (base_type(d.type) == TYPE_PCNT_FRAC) f /= 100.0f;
                    return pb->SetValue(p, Now(), f);
                }
                return pb->SetValue(p, Now(), int(std::lround(val)));
            }, error))
            return false;
        Notify(s->kind == CTL_SPINNER ? s : c, CC_SPINNER_CHANGE);
        return true;
    }
    case CTL_COLORSWATCH:
        if (v.kind != PanelValue::Triple) return error = name + " expects a colour {r, g, b}", false;
        c->color = Color(v.triple.x, v.triple.y, v.triple.z);
        if (!WriteParam(c, [&](IParamBlock2* pb, ParamID p) { return pb->SetValue(p, Now(), c->color); }, error))
            return false;
        Notify(c, CC_COLOR_CHANGE);
        return true;
    case CTL_CHECKBOX:
    case CTL_CHECKBUTTON:
    case CTL_RADIO:
        if (v.kind != PanelValue::Boolean) return error = name + " expects true or false", false;
        if (c->kind == CTL_RADIO ? v.boolean : v.boolean != c->checked) return PanelPress(id, error);
        return true;
    case CTL_BUTTON:
        if (c->param >= 0 && (v.kind == PanelValue::Target || v.kind == PanelValue::None)) {
            // Picking a node, material or map for the button's parameter.
            ReferenceTarget* t = v.kind == PanelValue::Target ? v.target : nullptr;
            return WriteParam(c, [&](IParamBlock2* pb, ParamID p) { return pb->SetValue(p, Now(), t); }, error);
        }
        if (c->checkType && v.kind == PanelValue::Boolean) {
            if (v.boolean != c->checked) return PanelPress(id, error);
            return true;
        }
        error = name + " is a button: press it";
        return false;
    default:
        error = name + " holds no value";
        return false;
    }
}

bool PanelSetRollupOpen(const std::string& title, bool open) {
    for (auto& r : P().rollups)
        if (r->title == title) {
            r->open = open;
            return true;
        }
    return false;
}
}  // namespace host

using namespace host;

// ---- the binding's dialog functions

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

// ---- automatic rollouts

IParamMap2* CreateCPParamMap2(MapID mapID, IParamBlock2* pb, Interface*, HINSTANCE hInst, int dialogID,
                              const TCHAR* title, DWORD flags, ParamMap2UserDlgProc* proc, int category) {
    Rollup* r = MakeRollup(hInst, dialogID, title, flags, category);
    auto* map = new ParamMapImpl(mapID, pb, r, nullptr);
    r->map = map;
    map->SetUserDlgProc(proc);
    return map;
}

void DestroyCPParamMap2(IParamMap2* m) {
    auto* map = dynamic_cast<ParamMapImpl*>(m);
    if (!map) return;
    Rollup* r = dynamic_cast<Rollup*>(FromHandle(map->GetHWnd()));
    map->Detach();
    if (r) {
        r->map = nullptr;
        DestroyRollup(r);
    }
    delete map;
}

void ClassDesc2::BeginEditParams(IObjParam* ip, ReferenceMaker* owner, ULONG, Animatable*) {
    for (int i = 0, n = NumParamBlockDescs(); i < n; ++i) {
        ParamBlockDesc2* pbd = GetParamBlockDesc(i);
        if (!(pbd->flags & P_AUTO_UI) || !pbd->rollout.dialog) continue;
        IParamBlock2* pb = owner->GetParamBlockByID(pbd->ID);
        if (!pb) {
            for (int b = 0; b < owner->NumParamBlocks(); ++b)
                if (owner->GetParamBlock(b) && owner->GetParamBlock(b)->GetDesc() == pbd) pb = owner->GetParamBlock(b);
        }
        if (!pb) continue;
        TCHAR title[256] = "";
        LoadString(HInstance(), UINT(pbd->rollout.title), title, sizeof title);
        P().autoMaps[pbd] = CreateCPParamMap2(0, pb, ip, HInstance(), pbd->rollout.dialog, title, pbd->rollout.flags,
                                              pbd->rollout.proc, pbd->rollout.category);
    }
}

void ClassDesc2::EndEditParams(IObjParam*, ReferenceMaker*, ULONG, Animatable*) {
    for (int i = 0, n = NumParamBlockDescs(); i < n; ++i) {
        ParamBlockDesc2* pbd = GetParamBlockDesc(i);
        auto it = P().autoMaps.find(pbd);
        if (it == P().autoMaps.end()) continue;
        DestroyCPParamMap2(it->second);
        P().autoMaps.erase(it);
    }
}

void ClassDesc2::InvalidateUI() {
    for (int i = 0, n = NumParamBlockDescs(); i < n; ++i) InvalidateUI(GetParamBlockDesc(i));
}

void ClassDesc2::InvalidateUI(ParamBlockDesc2* pbd, ParamID id) {
    if (IParamMap2* m = GetParamMap(pbd)) m->Invalidate(id);
}

IParamMap2* ClassDesc2::GetParamMap(ParamBlockDesc2* pbd, MapID) {
    auto it = P().autoMaps.find(pbd);
    return it == P().autoMaps.end() ? nullptr : it->second;
}

void ClassDesc2::SetUserDlgProc(ParamBlockDesc2* pbd, ParamMap2UserDlgProc* proc) {
    if (IParamMap2* m = GetParamMap(pbd)) m->SetUserDlgProc(proc);
}
