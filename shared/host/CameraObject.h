#pragma once
#include "Object.h"

// A camera: an object a node holds whose view looks down the node's -Z
// axis. Its field of view is horizontal, across the image width, in radians.
class HOST_API CameraObject : public Object {
public:
    SClass_ID SuperClassID() override { return CAMERA_CLASS_ID; }
    virtual float GetFOV(TimeValue t, Interval& valid) = 0;
    virtual void SetFOV(TimeValue t, float fov) = 0;
    // Whether the camera aims at a target node.
    virtual BOOL IsTargeted() { return FALSE; }
};
