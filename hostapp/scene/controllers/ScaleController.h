#pragma once
#include "KeyframeController.h"

namespace host {
// What a Bezier scale key holds besides its time. A new key has flat
// (zero) tangents and flags 0; the host interpolates linearly between keys
// and keeps the tangents for whoever reads the keys back.
struct ScaleKeyData {
    ScaleValue val;
    Point3 intan, outtan;
    DWORD flags = 0;
};

template <>
ScaleKeyData KeyframeController<ScaleKeyData>::Lerp(const ScaleKeyData& a, const ScaleKeyData& b, float u);

// The Bezier scale controller: a scale along turned axes over time; relative
// reads scale a matrix along those axes.
class ScaleController : public KeyframeController<ScaleKeyData> {
public:
    ScaleController();
    void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod m) override;
    void SetValue(TimeValue t, void* val, int commit, GetSetMethod m) override;
    // A new value at t; a key already there keeps its tangents and flags.
    void SetScale(TimeValue t, const ScaleValue& s, bool key);

protected:
    KeyframeController* Make() override { return new ScaleController; }
    void ToKey(const KeyTrack<ScaleKeyData>::Key& k, IKey* key) override;
    KeyTrack<ScaleKeyData>::Key FromKey(IKey* key) override;
    int KeySize() override { return sizeof(IBezScaleKey); }
};

// A scale along the axes that the value's orientation turns X, Y and Z to.
Matrix3 AxisScaleMatrix(const ScaleValue& s);
}  // namespace host
