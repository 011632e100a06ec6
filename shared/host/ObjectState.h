#pragma once
#include "HostApi.h"
#include "Interval.h"
#include "Matrix3.h"

class Object;

// An evaluated object on its way through the pipeline: the object and,
// once the node's transform is known (world-space modifiers), the
// transform from the object's space to world space with its validity. A
// null tm stands for the identity.
class HOST_API ObjectState {
public:
    Object* obj = nullptr;
    Matrix3* tm = nullptr;
    Interval tmvalid = FOREVER;

    ObjectState() = default;
    explicit ObjectState(Object* o) : obj(o) {}

    Interval tmValid() const { return tmvalid; }
    void SetTM(Matrix3* m, Interval iv) { tm = m; tmvalid = iv; }
    Matrix3 GetTM() const { return tm ? *tm : Matrix3(); }
    // The object's validity at t narrowed by the transform's.
    Interval Validity(TimeValue t) const;
};
