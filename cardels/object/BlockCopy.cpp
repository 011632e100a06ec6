/*
 * Walks the source block by index and writes each value to the same parameter ID in the target.
 * The parameter's type decides the route: tables are skipped, references and strings are handed
 * over directly, and numbers, colors and points travel in a PB2Value. That common form serves both
 * plain values and animation keys.
 */
#include "BlockCopy.h"
#include "shared/host/Color.h"

namespace {
PB2Value ValueAt(IParamBlock2* pb, ParamID id, int type, TimeValue t) {
    PB2Value v;
    Interval ignored = FOREVER;
    if (is_float_type(type)) {
        pb->GetValue(id, t, v.f, ignored);
        // A number is kept in both fields, so a float of 2.7 also leaves i = 2.
        v.i = int(v.f);
    } else if (is_int_type(type)) {
        pb->GetValue(id, t, v.i, ignored);
        v.f = float(v.i);
    } else if (type == TYPE_RGBA) {
        Color c;
        pb->GetValue(id, t, c, ignored);
        v.p = Point3(c.r, c.g, c.b);
    } else if (type == TYPE_POINT3) {
        pb->GetValue(id, t, v.p, ignored);
    }
    return v;
}

// The stored type picks the SetValue overload; a type matched by no branch leaves the target's
// value as it was.
void SetPlain(IParamBlock2* pb, ParamID id, int type, TimeValue t, const PB2Value& v) {
    if (is_float_type(type)) pb->SetValue(id, t, v.f);
    else if (is_int_type(type)) pb->SetValue(id, t, v.i);
    else if (type == TYPE_RGBA) pb->SetValue(id, t, Color(v.p.x, v.p.y, v.p.z));
    else if (type == TYPE_POINT3) pb->SetValue(id, t, v.p);
}
}  // namespace

void CopyBlockValues(IParamBlock2* from, IParamBlock2* to, TimeValue t) {
    if (!from || !to) return;
    for (int i = 0; i < from->NumParams(); ++i) {
        const ParamID id = from->IndextoID(i);
        const int type = from->GetParamDef(id).type;
        if (is_tab(type)) continue;  // the object's blocks hold no tables
        if (is_ref_type(type)) {
            Interval ignored = FOREVER;
            ReferenceTarget* r = nullptr;
            from->GetValue(id, t, r, ignored);
            to->SetValue(id, t, r);
            continue;
        }
        if (type == TYPE_STRING || type == TYPE_FILENAME) {
            to->SetValue(id, t, from->GetStr(id, t));
            continue;
        }
        if (!from->IsAnimated(id)) {
            SetPlain(to, id, type, t, ValueAt(from, id, type, t));
            continue;
        }
        for (int k = 0; k < from->NumKeys(id); ++k) {
            // Each key's value is read at the key's own time, not at t, which matters only for
            // values without animation.
            const TimeValue kt = from->GetKeyTime(id, k);
            to->SetKey(id, kt, ValueAt(from, id, type, kt));
        }
    }
}
