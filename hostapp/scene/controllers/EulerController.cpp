/*
 * Puts a rotation face on the keyed angles of the base class: reads build a matrix from the three
 * angles at t, and writes take angles back out of a quaternion.
 */
#include "EulerController.h"
#include "EulerAngles.h"

namespace host {
EulerController::EulerController() : KeyframeController(CTRL_ROTATION_CLASS_ID, EULER_XYZ_CLASS_ID, "Euler XYZ", {}) {}

void EulerController::GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod m) {
    Point3 a = ValueAt(t, valid);
    if (m == CTRL_RELATIVE) {
        Matrix3* mat = static_cast<Matrix3*>(val);
        *mat = EulerMatrix(a) * *mat;
    } else {
        *static_cast<Quat*>(val) = QuatFromMatrix(EulerMatrix(a));
    }
}

void EulerController::SetValue(TimeValue t, void* val, int, GetSetMethod) {
    Matrix3 m;
    static_cast<Quat*>(val)->MakeMatrix(m);
    // Passing false leaves it to the animate mode whether a key is made.
    SetAt(t, MatrixToEuler(m), false);
}

void EulerController::ToKey(const KeyTrack<Point3>::Key& k, IKey* key) {
    auto* e = static_cast<IEulerKey*>(key);
    e->time = k.t;
    e->val = k.v;
}

KeyTrack<Point3>::Key EulerController::FromKey(IKey* key) {
    auto* e = static_cast<IEulerKey*>(key);
    return {e->time, e->val};
}
}  // namespace host
