/*
 * Binds a rollup's controls to a parameter block and copies the block's values into them. Bind
 * gives controls their parameter ID, Invalidate picks the controls to refresh and Show reads and
 * converts one value. Messages take another path: Dispatch hands them to the user dialog
 * procedure, which the map releases through DeleteThis. The block can disappear before the map
 * does, so its pointer is checked against a serial before a refresh or the final unregistering.
 */
#include "ParamMap.h"
#include "hostapp/runtime/Registry.h"
#include "shared/host/INode.h"

namespace host::panel {
ParamMapImpl::ParamMapImpl(MapID id, IParamBlock2* pb, Rollup* r, ParamMap2UserDlgProc* proc)
    : id_(id), pb_(pb), pbSerial_(pb ? pb->HostSerial() : 0), rollup_(r), proc_(proc) {
    // Bind has to come first, because Invalidate passes over controls whose param is still -1.
    Bind();
    if (pb_) pb_->SetMap(this, id_);
    Invalidate();
}

ParamMapImpl::~ParamMapImpl() {
    if (BlockAlive()) pb_->SetMap(nullptr, id_);
}

bool ParamMapImpl::BlockAlive() const { return pb_ && IsAlive(pb_, pbSerial_); }

void ParamMapImpl::Invalidate(ParamID id, int) {
    if (!BlockAlive()) return;
    // An id of -1 refreshes each bound control; controls that show no parameter are left alone.
    for (auto& c : rollup_->controls)
        if (c->param >= 0 && (id == -1 || c->param == id)) Show(*c);
}

void ParamMapImpl::Enable(ParamID id, BOOL on, int) {
    for (auto& c : rollup_->controls)
        if (c->param == id) c->enabled = on != 0;
}

void ParamMapImpl::SetText(ParamID id, const TCHAR* t, int) {
    for (auto& c : rollup_->controls)
        if (c->param == id) {
            // Text goes to the first control of the parameter and stops there, whereas Enable
            // changes each control that carries the ID.
            c->text = t ? t : "";
            return;
        }
}

void ParamMapImpl::SetUserDlgProc(ParamMap2UserDlgProc* proc) {
    // Setting the same procedure again must do nothing, or it would be deleted below and then
    // called.
    if (proc_ == proc) return;
    if (proc_) proc_->DeleteThis();
    proc_ = proc;
    if (!proc_) return;
    // proc_ is already stored, so messages the procedure causes while it initialises come back to
    // it through Dispatch.
    proc_->DlgProc(Now(), this, ToHandle(rollup_), WM_INITDIALOG, 0, 0);
    DrawItems(rollup_);  // the rollup shows: its owner-drawn items draw themselves
}

void ParamMapImpl::Detach() {
    if (proc_) {
        // The procedure hears WM_DESTROY while the rollup still exists and is released after that.
        // Clearing proc_ then makes Dispatch answer 0 and a second Detach harmless.
        proc_->DlgProc(Now(), this, ToHandle(rollup_), WM_DESTROY, 0, 0);
        proc_->DeleteThis();
    }
    proc_ = nullptr;
}

LRESULT ParamMapImpl::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
    return proc_ ? proc_->DlgProc(Now(), this, ToHandle(rollup_), msg, wp, lp) : 0;
}

void ParamMapImpl::Show(PanelControl& c) {
    const ParamDef& d = pb_->GetParamDef(c.param);
    TimeValue t = Now();
    Interval iv = FOREVER;
    int bt = base_type(d.type);
    if (c.kind == CTL_SPINNER || c.kind == CTL_EDIT || c.kind == CTL_SLIDER) {
        // For a paired edit field this is the spinner, so both halves write to one place.
        PanelControl* s = c.Value();
        if (bt == TYPE_STRING || bt == TYPE_FILENAME) {
            const char* str = "";
            pb_->GetValue(c.param, t, str, iv);
            s->text = str ? str : "";
        } else if (is_float_type(bt)) {
            pb_->GetValue(c.param, t, s->value, iv);
            // Angles are held in radians and shown in degrees, so 1.5707963 becomes 90; a fraction
            // of 0.25 becomes 25 percent.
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
        // Buttons of one group share the parameter, and the one whose radioValue equals it is on.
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
        // An empty node reference shows the button's own label, such as "Pick Target"; other empty
        // references show "None".
        if (!r) c.text = bt == TYPE_INODE ? c.label : "None";
        else if (auto* n = dynamic_cast<INode*>(r)) c.text = n->GetName();
        else {
            MSTR name;
            r->GetClassName(name);
            c.text = name;
        }
    }
}

// Each parameter with a control finds its dialog items by ID.
void ParamMapImpl::Bind() {
    if (!pb_ || !pb_->GetDesc()) return;
    for (const ParamDef& d : pb_->GetDesc()->paramdefs) {
        for (size_t k = 0; k < d.ctrl_IDs.size(); ++k) {
            PanelControl* c = rollup_->Find(d.ctrl_IDs[k]);
            if (!c) continue;
            c->param = d.ID;
            // A button without a listed value takes its position, so two buttons with no
            // radio_vals stand for 0 and 1.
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
        // Two IDs make an edit and spinner pair. If the second is the edit field the first is the
        // spinner, otherwise the second is. Once they are buddies, Value() on the edit field leads
        // to the spinner.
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
}  // namespace host::panel
