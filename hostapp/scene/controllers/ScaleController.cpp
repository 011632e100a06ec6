/*
 * Keys a scale together with the orientation of its axes, blends both between keys, and turns the
 * pair into a matrix for relative reads. Writes run from SetValue through SetScale to the base
 * class's SetAt.
 */
#include "ScaleController.h"
#include <cmath>

namespace host {
namespace {
// The shorter way round between two orientations, normalised.
Quat Nlerp(const Quat& a, const Quat& b, float u) {
    // A quaternion and its negative are the same rotation, so b is negated when the dot product is
    // below zero. From (0,0,0,1) to (0,0,0,-1) the blend then stays put instead of passing through
    // zero.
    const float sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1.0f : 1.0f;
    Quat q{a.x + (sign * b.x - a.x) * u, a.y + (sign * b.y - a.y) * u, a.z + (sign * b.z - a.z) * u,
           a.w + (sign * b.w - a.w) * u};
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return len > 0 ? Quat(q.x / len, q.y / len, q.z / len, q.w / len) : a;
}
}  // namespace

template <>
ScaleKeyData KeyframeController<ScaleKeyData>::Lerp(const ScaleKeyData& a, const ScaleKeyData& b, float u) {
    // Only the scale value is blended; tangents and flags are those of a.
    ScaleKeyData r = a;
    r.val = ScaleValue(a.val.s + (b.val.s - a.val.s) * u, Nlerp(a.val.q, b.val.q, u));
    return r;
}

ScaleController::ScaleController()
    : KeyframeController(CTRL_SCALE_CLASS_ID, BEZIER_SCALE_CONTROL_CLASS_ID, "Bezier Scale", ScaleKeyData{}) {}

void ScaleController::GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod m) {
    ScaleValue s = ValueAt(t, valid).val;
    if (m == CTRL_RELATIVE) {
        Matrix3* mat = static_cast<Matrix3*>(val);
        *mat = AxisScaleMatrix(s) * *mat;
    } else {
        *static_cast<ScaleValue*>(val) = s;
    }
}

void ScaleController::SetValue(TimeValue t, void* val, int, GetSetMethod) {
    SetScale(t, *static_cast<ScaleValue*>(val), false);
}

void ScaleController::SetScale(TimeValue t, const ScaleValue& s, bool key) {
    // SetAt replaces the key's whole data, so the tangents and flags are fetched first, from a key
    // at exactly t.
    ScaleKeyData d;
    for (auto& k : track_.Keys())
        if (k.t == t) d = k.v;
    d.val = s;
    SetAt(t, d, key);
}

void ScaleController::ToKey(const KeyTrack<ScaleKeyData>::Key& k, IKey* key) {
    auto* b = static_cast<IBezScaleKey*>(key);
    b->time = k.t;
    b->flags = k.v.flags;
    b->val = k.v.val;
    b->intan = k.v.intan;
    b->outtan = k.v.outtan;
}

KeyTrack<ScaleKeyData>::Key ScaleController::FromKey(IKey* key) {
    auto* b = static_cast<IBezScaleKey*>(key);
    return {b->time, ScaleKeyData{b->val, b->intan, b->outtan, b->flags}};
}

// With axes turned a quarter about Z and scale (2,1,1), the doubled axis lies along Y: (0,1,0)
// becomes (0,2,0).
Matrix3 AxisScaleMatrix(const ScaleValue& s) {
    if (s.q.IsIdentity()) return ScaleMatrix(s.s);
    // Into the frame of the scale axes, scaled there, and back.
    Matrix3 axes;
    s.q.MakeMatrix(axes);
    return Inverse(axes) * ScaleMatrix(s.s) * axes;
}
}  // namespace host
