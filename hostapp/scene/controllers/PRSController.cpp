/*
 * Combines the three sub-controllers into one matrix, splits a matrix back into their values, and
 * clones them along with the controller.
 */
#include "PRSController.h"

namespace host {
void PRSController::GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod m) {
    Matrix3 local;
    if (sub_[2]) sub_[2]->GetValue(t, &local, valid, CTRL_RELATIVE);
    if (sub_[1]) sub_[1]->GetValue(t, &local, valid, CTRL_RELATIVE);
    if (sub_[0]) sub_[0]->GetValue(t, &local, valid, CTRL_RELATIVE);
    Matrix3* out = static_cast<Matrix3*>(val);
    *out = m == CTRL_RELATIVE ? local * *out : local;
}

void PRSController::SetValue(TimeValue t, void* val, int commit, GetSetMethod) {
    const Matrix3& m = *static_cast<Matrix3*>(val);
    Point3 pos = m.GetTrans();
    Point3 s{m.GetRow(0).Length(), m.GetRow(1).Length(), m.GetRow(2).Length()};
    // A mirrored matrix gets its flip on Z, so that the rest is a pure rotation. Rows (2,0,0),
    // (0,3,0), (0,0,-4) give scale (2,3,-4), and dividing the rows by it leaves the identity. A
    // zero length divides by 1 instead.
    if (m.Parity()) s.z = -s.z;
    Quat q = QuatFromMatrix(
        Matrix3(m.GetRow(0) / (s.x ? s.x : 1), m.GetRow(1) / (s.y ? s.y : 1), m.GetRow(2) / (s.z ? s.z : 1), {}));
    ScaleValue sv(s);
    if (sub_[0]) sub_[0]->SetValue(t, &pos, commit, CTRL_ABSOLUTE);
    if (sub_[1]) sub_[1]->SetValue(t, &q, commit, CTRL_ABSOLUTE);
    if (sub_[2]) sub_[2]->SetValue(t, &sv, commit, CTRL_ABSOLUTE);
}

ReferenceTarget* PRSController::Clone(RemapDir& remap) {
    auto* c = new PRSController;
    for (int i = 0; i < 3; ++i) c->ReplaceReference(i, remap.CloneRef(sub_[i]));
    BaseClone(this, c, remap);
    return c;
}
}  // namespace host
