// The custom controls' interfaces over the panel's controls: a spinner (or
// its edit field) holds a clamped value, a button its check state and text, a
// swatch its colour.
#include "PanelWindows.h"
#include <algorithm>
#include <cmath>

namespace host::panel {
float SpinnerImpl::GetFVal() { return c_->Value()->value; }
void SpinnerImpl::SetValue(float v, BOOL notify) {
    PanelControl* s = c_->Value();
    // Needs lo <= hi, as std::clamp requires. Clamping comes before rounding: with limits 1 to 10
    // on an integer spinner, 12.6 becomes 10 and 3.6 becomes 4.
    s->value = std::clamp(v, s->lo, s->hi);
    if (s->isInt) s->value = std::round(s->value);
    // Any value set, even the same one, ends the indeterminate state.
    s->indeterminate = false;
    if (notify) Notify(s, CC_SPINNER_CHANGE);
}
void SpinnerImpl::SetLimits(float lo, float hi, BOOL limitCur) {
    PanelControl* s = c_->Value();
    s->lo = lo;
    s->hi = hi;
    // Without limitCur a value outside the new limits stays until the next SetValue.
    if (limitCur) s->value = std::clamp(s->value, lo, hi);
}
void SpinnerImpl::LinkToEdit(HWND edit, EditSpinnerType type) {
    auto* e = dynamic_cast<PanelControl*>(FromHandle(edit));
    PanelControl* s = c_->Value();
    // An unknown handle, or the spinner's own, makes no link, but the number type below is still
    // applied.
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
    // The spinner and its edit field are switched together, whichever of them this object was made
    // for.
    if (s->buddy) s->buddy->enabled = on != 0;
}
BOOL SpinnerImpl::IsEnabled() { return c_->Value()->enabled; }

void ButtonImpl::SetType(int type) { c_->checkType = type == CBT_CHECK; }
void ButtonImpl::SetCheck(BOOL on) { c_->checked = on != 0; }
BOOL ButtonImpl::IsChecked() { return c_->checked; }
void ButtonImpl::SetText(const TCHAR* t) { c_->text = t ? t : ""; }
void ButtonImpl::SetHighlightColor(COLORREF c) {
    // Choosing a colour also turns the highlight on.
    c_->highlighted = true;
    c_->highlight = c;
}
void ButtonImpl::Enable(BOOL on) { c_->enabled = on != 0; }
BOOL ButtonImpl::IsEnabled() { return c_->enabled; }

void PanelControl::ClearPicture() {
    picture = Image(kOwnerDrawWidth, kOwnerDrawHeight);
    // Four bytes per pixel: light grey in the three colour bytes and full opacity in the last.
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        picture.rgba[i] = picture.rgba[i + 1] = picture.rgba[i + 2] = 0xC8;
        picture.rgba[i + 3] = 0xFF;
    }
}

Color SwatchImpl::GetColor() { return c_->color; }
void SwatchImpl::SetColor(const Color& c, BOOL notify) {
    c_->color = c;
    // Sent on request even if the colour is the same as before.
    if (notify) Notify(c_, CC_COLOR_CHANGE);
}
}  // namespace host::panel
