// What a script does with the panel, as a user would: press a control, set
// its value, roll a rollup up; and the panel shown as text. A control's new
// value goes through to its parameter as one undo step.
#include "Panel.h"
#include "PanelWindows.h"
#include "ParamMap.h"
#include "UtilityPanel.h"
#include "hostapp/params/ParamBlock.h"
#include "hostapp/runtime/CoreInterface.h"
#include "shared/host/Hold.h"
#include "shared/host/INode.h"
#include "shared/host/Object.h"
#include "shared/host/PickMode.h"
#include "shared/host/ViewExp.h"
#include <algorithm>
#include <cmath>

namespace host {
using namespace panel;

namespace {
// A control by ID, in the rollup titled `rollup` when one is named. Dialog
// IDs are only unique within one dialog, so an ID that two rollups hold is
// refused unless the rollup is named: pressing the wrong one of two would
// change a value the user never meant to touch.
// What a user acts on must be enabled and in an open rollup; what a script
// only looks at need not be (`toAct` false).
PanelControl* FindControl(int id, const std::string& rollup, std::string& error, bool toAct = true) {
    // Every match is collected, not just the first, so that the error can list the rollups.
    // `titled` tells a wrong title from a rollup that lacks the control.
    std::vector<PanelControl*> matches;
    bool titled = rollup.empty();
    for (auto& r : P().rollups) {
        if (!rollup.empty() && r->title != rollup) continue;
        titled = true;
        if (PanelControl* c = r->Find(id)) matches.push_back(c);
    }
    // Null unless there is exactly one match. The first three branches below take the cases of
    // none and several, so `found` can be used from the `!toAct` branch on.
    PanelControl* found = matches.size() == 1 ? matches.front() : nullptr;
    if (!titled) {
        error = "the panel has no rollup \"" + rollup + "\"";
    } else if (matches.empty()) {
        error = rollup.empty() ? "the panel has no control " + std::to_string(id)
                               : "the rollup \"" + rollup + "\" has no control " + std::to_string(id);
    } else if (matches.size() > 1) {
        error = "control " + std::to_string(id) + " is in " + std::to_string(matches.size()) + " rollups:";
        for (size_t i = 0; i < matches.size(); ++i)
            error += std::string(i ? "," : "") + " \"" + matches[i]->rollup->title + "\" (" +
                     (matches[i]->label.empty() ? matches[i]->text : matches[i]->label) + ")";
        error += rollup.empty() ? "; give the rollup's title after the ID"
                                : "; the panel has more than one rollup of that title";
    } else if (!toAct) {
        return found;
    } else if (!found->rollup->open)
        error = "control " + std::to_string(id) + " is in the rolled-up rollup \"" + found->rollup->title + "\"";
    else if (!found->enabled) error = "control " + std::to_string(id) + " is disabled";
    else return found;
    return nullptr;
}

// Writes a control's new state through to its parameter as one undo step.
template <typename F>
bool WriteParam(PanelControl* c, F set, std::string& error) {
    // A control bound to no living parameter counts as written, so the caller goes on to update
    // its state and notify the dialog.
    if (c->param < 0 || !c->rollup->map || !c->rollup->map->BlockAlive()) return true;
    IParamBlock2* pb = c->rollup->map->GetParamBlock();
    // Inside an undo step already running, the change joins that step and its owner closes it.
    // Otherwise a step is opened here, and it is accepted even when the value is refused, so that
    // the hold is not left open.
    const bool own = !theHold.Holding();
    if (own) theHold.Begin();
    BOOL ok = set(pb, c->param);
    if (own) theHold.Accept("Parameter Change");
    if (!ok) {
        error = "control " + std::to_string(c->id) + " refused the value";
        const std::string& why = LastParamError(pb);
        if (!why.empty()) error += ": " + why;
    }
    // Runs after a refusal too, because PanelSetControl changes the control's value or colour
    // before the write is tried.
    c->rollup->map->Invalidate(c->param);
    return ok;
}

// Pressing a node parameter's button starts picking, as in the real panel:
// the button stays pressed in while the host's pick mode is active, a click
// on a node that the parameter's filter accepts sets it (one undo step) and
// ends the mode, a right click ends it without a change.
class NodeButtonPick : public PickModeCallback, public PickNodeCallback {
public:
    // The order matters. Ending a running pick calls ExitMode, which releases the old button and
    // clears `button_`; only then can the new button be stored, and it must be there before
    // SetPickMode leads to EnterMode, which presses it in.
    void Start(PanelControl* button) {
        GetCOREInterface()->ClearPickMode();
        button_ = ToHandle(button);
        GetCOREInterface()->SetPickMode(this);
    }
    BOOL HitTest(IObjParam* ip, HWND hWnd, ViewExp*, IPoint2 m, int) override {
        // Passing itself as the filter makes PickNode hit only nodes that Filter accepts.
        return Button() && ip->PickNode(hWnd, m, this) != nullptr;
    }
    // TRUE ends the pick mode, also when the button is gone or the parameter refuses the node. No
    // script call is waiting for the result here, so a refusal is reported as a warning.
    BOOL Pick(IObjParam*, ViewExp* vpt) override {
        PanelControl* c = Button();
        INode* node = vpt->GetClosestHit();
        if (!c || !node) return TRUE;
        std::string error;
        if (!WriteParam(c, [&](IParamBlock2* pb, ParamID p) { return pb->SetValue(p, Now(), node); }, error))
            ReportWarning(std::string("picking ") + node->GetName() + ": " + error);
        return TRUE;
    }
    void EnterMode(IObjParam*) override {
        if (PanelControl* c = Button()) c->checked = true;
    }
    void ExitMode(IObjParam*) override {
        if (PanelControl* c = Button()) c->checked = false;
        button_ = nullptr;
    }
    PickNodeCallback* GetFilter() override { return this; }
    // The parameter's filter: the super class and class of the node's object.
    BOOL Filter(INode* node) override {
        PanelControl* c = Button();
        if (!c || !c->rollup->map || !c->rollup->map->BlockAlive()) return FALSE;
        const ParamDef& d = c->rollup->map->GetParamBlock()->GetParamDef(c->param);
        // The evaluated object is tested, so what counts is the class that comes out of the node's
        // modifiers, not that of its base object.
        Object* o = node->EvalWorldState(Now()).obj;
        if (!o) return FALSE;
        // A super class ID of 0 or a class ID of (0, 0) in the definition sets no limit: with
        // both, any node that evaluates to an object is accepted.
        if (d.sclassID && o->SuperClassID() != d.sclassID) return FALSE;
        return d.classID == Class_ID(0, 0) || o->ClassID() == d.classID;
    }

private:
    // Looked up from the handle on each use, with every callback prepared for null, because the
    // rollup can be closed while the pick is running.
    PanelControl* Button() { return dynamic_cast<PanelControl*>(FromHandle(button_)); }
    HWND button_ = nullptr;
};

NodeButtonPick& NodePick() {
    static auto* p = new NodeButtonPick;
    return *p;
}

// True only for a plain button bound to a living node parameter. Buttons for other kinds of
// parameter, such as materials, are pressed like ordinary ones.
bool IsNodeButton(PanelControl* c) {
    if (c->kind != CTL_BUTTON || c->checkType || c->param < 0 || !c->rollup->map || !c->rollup->map->BlockAlive())
        return false;
    return base_type(c->rollup->map->GetParamBlock()->GetParamDef(c->param).type) == TYPE_INODE;
}

// A pressed-in check button's colour: " highlight (128, 255, 128)".
std::string HighlightText(COLORREF c) {
    // A COLORREF keeps red in its lowest byte: 0x004080FF gives (255, 128, 64).
    return " highlight (" + std::to_string(c & 0xFF) + ", " + std::to_string((c >> 8) & 0xFF) + ", " +
           std::to_string((c >> 16) & 0xFF) + ")";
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

std::string PanelText() {
    std::string out;
    // Must come before the loop over the rollups: PanelEdited drops the rollups of an object that
    // no longer exists.
    if (ReferenceTarget* e = PanelEdited()) {
        MSTR name;
        e->GetClassName(name);
        out += "editing " + name + "\n";
    }
    if (ClassDesc* u = PanelUtilityClass()) out += std::string("utility ") + u->ClassName() + "\n";
    for (auto& r : P().rollups) {
        out += "rollup \"" + r->title + "\" " + (r->open ? "open" : "rolled up") + "\n";
        for (auto& c : r->controls) {
            if (c->kind == CTL_SPINNER && c->buddy) continue;  // shown with its edit field
            // An edit field and its spinner share one line and show both IDs, as in "101/102", the
            // edit field's first.
            std::string ids = std::to_string(c->id);
            if (c->buddy) ids += "/" + std::to_string(c->buddy->id);
            // A static shows what it says now; other controls their label.
            const std::string& label = c->kind == CTL_STATIC ? c->text : c->label;
            std::string line = "  " + ids + " " + KindName(*c) + " \"" + label + "\"";
            // The number and its indeterminate state are read from the control that Value()
            // answers, which need not be `c` itself.
            PanelControl* v = c->Value();
            switch (c->kind) {
            case CTL_EDIT:
            case CTL_SPINNER:
            case CTL_SLIDER:
                // An edit field without a buddy is a text field and shows its text in quotes. The
                // others show a number, or "---" when indeterminate.
                if (c->buddy || c->kind != CTL_EDIT)
                    line += " = " + (v->indeterminate ? std::string("---") : Number(v->value));
                else line += " = \"" + c->text + "\"";
                break;
            case CTL_CHECKBOX:
            case CTL_RADIO:
            case CTL_CHECKBUTTON:
                line += c->checked ? " = on" : " = off";
                if (c->checked && c->highlighted) line += HighlightText(c->highlight);
                break;
            case CTL_COLORSWATCH:
                line += " = (" + Number(c->color.r) + ", " + Number(c->color.g) + ", " + Number(c->color.b) + ")";
                break;
            case CTL_BUTTON:
                if (c->checkType) line += c->checked ? " = on" : " = off";
                if (c->checkType && c->checked && c->highlighted) line += HighlightText(c->highlight);
                else if (!c->checkType && c->checked) line += " = picking";  // a node button while it picks
                // With the label "None" and the text "Box01", the line ends in: shows "Box01".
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

// The parameter is written first, then the check state changes, then the dialog is notified. A
// refused value thus returns early, with the check state as it was and no command sent.
bool PanelPress(int id, std::string& error, const std::string& rollup) {
    PanelControl* c = FindControl(id, rollup, error);
    if (!c) return false;
    switch (c->kind) {
    case CTL_RADIO:
        // A radio button writes its own `radioValue`, not on or off.
        if (!WriteParam(
                c, [&](IParamBlock2* pb, ParamID p) { return pb->SetValue(p, Now(), c->radioValue); }, error))
            return false;
        c->checked = true;
        break;
    case CTL_CHECKBOX:
    case CTL_CHECKBUTTON:
    case CTL_BUTTON:
        // Starting or ending a pick changes no parameter and sends no WM_COMMAND; the value is
        // written later, in NodeButtonPick::Pick.
        if (IsNodeButton(c)) {
            // A second press while picking ends the pick, as a user backs out.
            if (c->checked) GetCOREInterface()->ClearPickMode();
            else NodePick().Start(c);
            return true;
        }
        // Without `checkType` a press changes no state here and only sends the command.
        if (c->checkType) {
            bool on = !c->checked;
            if (!WriteParam(
                    c, [&](IParamBlock2* pb, ParamID p) { return pb->SetValue(p, Now(), int(on)); }, error))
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

// Sets a value by the kind of control, refusing a value of the wrong type before anything changes.
// Check states go through PanelPress, so they follow the same path as a click.
bool PanelSetControl(int id, const PanelValue& v, std::string& error, const std::string& rollup) {
    PanelControl* c = FindControl(id, rollup, error);
    if (!c) return false;
    const std::string name = "control " + std::to_string(id);
    switch (c->kind) {
    case CTL_EDIT:
    case CTL_SPINNER:
    case CTL_SLIDER: {
        // For an edit field with a spinner, limits, integer test and parameter are those of the
        // control that holds the number, whichever of the two IDs was given.
        PanelControl* s = c->Value();
        if (c->kind == CTL_EDIT && !c->buddy) {
            if (v.kind != PanelValue::Text) return error = name + " expects a string", false;
            c->text = v.text;
            Notify(c, WM_COMMAND);
            return true;
        }
        if (v.kind != PanelValue::Number) return error = name + " expects a number", false;
        // An integer control takes 2.0 but refuses 2.5 instead of rounding it.
        if (s->isInt && v.number != std::floor(v.number)) return error = name + " expects an integer", false;
        // A number outside the limits is clamped, not refused: 150 with limits 0 to 100 sets 100,
        // and that is also what the parameter gets.
        s->value = std::clamp(float(v.number), s->lo, s->hi);
        s->indeterminate = false;
        float val = s->value;
        if (!WriteParam(
                s,
                [&](IParamBlock2* pb, ParamID p) {
                    const ParamDef& d = pb->GetParamDef(p);
                    // The control shows degrees and percent while the parameter stores radians and
                    // fractions: 180 is written as about 3.14159 and 50 percent as 0.5. Other
                    // float types go through unchanged.
                    if (is_float_type(d.type)) {
                        float f = val;
                        if (base_type(d.type) == TYPE_ANGLE) f = f * 3.14159265f / 180.0f;
                        if (base_type(d.type) == TYPE_PCNT_FRAC) f /= 100.0f;
                        return pb->SetValue(p, Now(), f);
                    }
                    return pb->SetValue(p, Now(), int(std::lround(val)));
                },
                error))
            return false;
        // The change is sent in the spinner's name when there is one, even if the edit field's ID
        // was given, since dialog procedures look for the spinner's ID in CC_SPINNER_CHANGE.
        Notify(s->kind == CTL_SPINNER ? s : c, CC_SPINNER_CHANGE);
        return true;
    }
    case CTL_COLORSWATCH:
        if (v.kind != PanelValue::Triple) return error = name + " expects a colour {r, g, b}", false;
        // The components are taken as given, with no range check here.
        c->color = Color(v.triple.x, v.triple.y, v.triple.z);
        if (!WriteParam(
                c, [&](IParamBlock2* pb, ParamID p) { return pb->SetValue(p, Now(), c->color); }, error))
            return false;
        Notify(c, CC_COLOR_CHANGE);
        return true;
    case CTL_CHECKBOX:
    case CTL_CHECKBUTTON:
    case CTL_RADIO:
        if (v.kind != PanelValue::Boolean) return error = name + " expects true or false", false;
        // A press toggles a check control, so it is pressed only when the state differs. A radio
        // button can only be switched on: true presses it even if it is on already, and false does
        // nothing and still succeeds.
        if (c->kind == CTL_RADIO ? v.boolean : v.boolean != c->checked) return PanelPress(id, error, rollup);
        return true;
    case CTL_BUTTON:
        // Sets the reference directly: no pick mode starts, NodeButtonPick's filter is not asked
        // and no command is sent. A value of kind None writes null, which empties the parameter.
        if (c->param >= 0 && (v.kind == PanelValue::Target || v.kind == PanelValue::None)) {
            // Picking a node, material or map for the button's parameter.
            ReferenceTarget* t = v.kind == PanelValue::Target ? v.target : nullptr;
            return WriteParam(
                c, [&](IParamBlock2* pb, ParamID p) { return pb->SetValue(p, Now(), t); }, error);
        }
        if (c->checkType && v.kind == PanelValue::Boolean) {
            if (v.boolean != c->checked) return PanelPress(id, error, rollup);
            return true;
        }
        error = name + " is a button: press it";
        return false;
    default: error = name + " holds no value"; return false;
    }
}

// Only the first rollup with the title changes. While it is rolled up, FindControl refuses to
// press or set its controls.
bool PanelSetRollupOpen(const std::string& title, bool open) {
    for (auto& r : P().rollups)
        if (r->title == title) {
            r->open = open;
            return true;
        }
    return false;
}
}  // namespace host

namespace host {
// Disabled controls and rolled-up rollups can be read too, as FindControl is told that nothing is
// acted on. `out` is not touched on failure. Number, limits and indeterminate state come from
// Value(), the rest from the control itself.
bool PanelControlInfo(int id, PanelControlState& out, std::string& error, const std::string& rollup) {
    PanelControl* c = FindControl(id, rollup, error, false);
    if (!c) return false;
    PanelControl* v = c->Value();
    out.kind = KindName(*c);
    out.label = c->label;
    out.text = c->text;
    out.enabled = c->enabled;
    out.checked = c->checked;
    out.indeterminate = v->indeterminate;
    out.value = v->value;
    out.lo = v->lo;
    out.hi = v->hi;
    out.color = c->color;
    out.highlighted = c->highlighted;
    out.highlight = c->highlight;
    out.drawn = c->drawn;
    return true;
}

bool PanelControlImage(int id, Image& out, std::string& error, const std::string& rollup) {
    PanelControl* c = FindControl(id, rollup, error, false);
    if (!c) return false;
    // The other kinds are refused because GradientFill paints only into an owner-drawn item's
    // picture.
    if (c->kind != CTL_OWNERDRAW) {
        error = "control " + std::to_string(id) + " is not owner-drawn (it is a " + KindName(*c) + ")";
        return false;
    }
    out = c->picture;
    return true;
}
}  // namespace host
