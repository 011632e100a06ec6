/*
 * Reads and writes a keyed point, either as a plain value or as a move applied to a matrix.
 */
#include "PositionController.h"

namespace host {
PositionController::PositionController()
    : KeyframeController(CTRL_POSITION_CLASS_ID, BEZIER_POSITION_CLASS_ID, "Bezier Position", {}) {}

void PositionController::GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod m) {
    Point3 p = ValueAt(t, valid);
    // The mode decides what val points to: a Matrix3 when relative, a Point3 otherwise.
    if (m == CTRL_RELATIVE) static_cast<Matrix3*>(val)->Translate(p);
    else *static_cast<Point3*>(val) = p;
}

void PositionController::SetValue(TimeValue t, void* val, int, GetSetMethod m) {
    Interval iv;
    Point3 p = *static_cast<Point3*>(val);
    // A relative write is an offset: over (1,2,3), writing (1,0,0) stores (2,2,3).
    if (m == CTRL_RELATIVE) p += ValueAt(t, iv);
    SetAt(t, p, false);
}

void PositionController::ToKey(const KeyTrack<Point3>::Key& k, IKey* key) {
    auto* b = static_cast<IBezPoint3Key*>(key);
    b->time = k.t;
    b->val = k.v;
}

KeyTrack<Point3>::Key PositionController::FromKey(IKey* key) {
    auto* b = static_cast<IBezPoint3Key*>(key);
    return {b->time, b->val};
}
}  // namespace host
