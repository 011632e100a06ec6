#pragma once
#include "KeyframeController.h"

namespace host {
// The Bezier position controller: a point over time, keys interpolated
// linearly; relative reads translate a matrix.
class PositionController : public KeyframeController<Point3> {
public:
    PositionController();
    void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod m) override;
    void SetValue(TimeValue t, void* val, int commit, GetSetMethod m) override;

protected:
    KeyframeController* Make() override { return new PositionController; }
    void ToKey(const KeyTrack<Point3>::Key& k, IKey* key) override;
    KeyTrack<Point3>::Key FromKey(IKey* key) override;
    int KeySize() override { return sizeof(IBezPoint3Key); }
};
}  // namespace host
