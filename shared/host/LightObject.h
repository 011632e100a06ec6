#pragma once
#include "Color.h"
#include "Object.h"

class ShadowType;

// Kinds of lights.
enum LightType { OMNI_LIGHT = 0, SPOT_LIGHT = 1, DIRECT_LIGHT = 2 };

// What a light is at one time. A spot light's cone is given by its hotspot
// and falloff angles (degrees, full cone); a directional light's beam by
// its hotspot and falloff radii (world units), the falloff also being the
// half-width its shadow map covers.
struct LightState {
    LightType type = OMNI_LIGHT;
    Color color{1, 1, 1};
    float intens = 1.0f;  // the multiplier
    float hotsize = 43.0f;
    float fallsize = 45.0f;
    BOOL on = TRUE;
    BOOL shadow = FALSE;  // casts shadows
};

// A light: an object a node holds; it shines down the node's -Z axis
// (spot and directional lights) or all around (omni lights).
class HOST_API LightObject : public Object {
public:
    SClass_ID SuperClassID() override { return LIGHT_CLASS_ID; }
    virtual void EvalLightState(TimeValue t, Interval& valid, LightState& ls) = 0;
    // The light's shadow type, which makes its shadow generators at render time.
    virtual ShadowType* GetShadowType() = 0;
    virtual void SetShadowType(ShadowType* st) = 0;
};
