#pragma once
#include "KeyframeController.h"

namespace host {
// The Euler XYZ rotation controller: three angles over time (radians about
// X, Y, Z), keys interpolated linearly angle by angle; it reads and writes
// quaternions, and relative reads turn a matrix.
class EulerController : public KeyframeController<Point3> {
public:
    EulerController();
    void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod m) override;
    void SetValue(TimeValue t, void* val, int commit, GetSetMethod m) override;

protected:
    KeyframeController* Make() override { return new EulerController; }
    void ToKey(const KeyTrack<Point3>::Key& k, IKey* key) override;
    KeyTrack<Point3>::Key FromKey(IKey* key) override;
    int KeySize() override { return sizeof(IEulerKey); }
};
}  // namespace host
