#pragma once
#include "Color.h"
#include "Matrix3.h"
#include "Reference.h"

class ShadeContext;
class LightObject;
class INode;
class RenderGlobalContext;

// What a light hands its shadow generator to be drawn from: a parallel
// light's map covers a square of half-side `width` (the light's falloff
// radius); a spot light's map its cone of `fov` radians.
struct ShadowView {
    Matrix3 lightToWorld;
    bool parallel = true;
    float width = 100.0f;
    float fov = 0.8f;
};

// One light's shadows for one render: updated once per frame, then asked
// for every shaded point how much light reaches it.
class HOST_API ShadowGenerator {
public:
    virtual ~ShadowGenerator() = default;
    // Prepares the frame's shadows (draws a shadow map). Answers 0 when
    // cancelled or failed.
    virtual int Update(TimeValue t, RenderGlobalContext* rgc, const ShadowView& view) = 0;
    // The fraction (0..1) of the light reaching the point of sc, and the
    // colour the light takes through transmissive casters (white otherwise).
    virtual float Sample(ShadeContext& sc, const Point3& toLight, float distance, Color& filter) = 0;
    virtual void DeleteThis() { delete this; }
};

// The host's standard shadow map's depth map, for shadow types that draw
// into it themselves: size x size floats, row 0 at the top of the light's
// view, depth = -z in light space, 2^31 where nothing was drawn.
class HOST_API StdShadowMapGenerator : public ShadowGenerator {
public:
    virtual float* GetDepthMap() = 0;  // null when nothing was rendered
    virtual int GetMapSize() = 0;
};

// A kind of shadow a light can cast (picked per light); makes the light's
// generators.
class HOST_API ShadowType : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return SHADOW_TYPE_CLASS_ID; }
    virtual ShadowGenerator* CreateShadowGenerator(LightObject* light, INode* lightNode, ULONG flags) = 0;
    virtual BOOL CanDoOmni() { return FALSE; }
};

// The settings of the host's standard shadow map, as other shadow types set them.
class HOST_API StdShadowMapType : public ShadowType {
public:
    virtual void SetMapRange(TimeValue t, float range) = 0;
    virtual void SetMapSize(TimeValue t, int size) = 0;
    virtual void SetMapBias(TimeValue t, float bias) = 0;
    virtual void SetAbsMapBias(TimeValue t, int abs) = 0;
};

// A new standard shadow-map type (the caller owns it).
HOST_API StdShadowMapType* NewDefaultShadowMapType();
