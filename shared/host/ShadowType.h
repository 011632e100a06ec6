#pragma once
#include "Color.h"
#include "Matrix3.h"
#include "Reference.h"
#include <cstdint>

class ShadeContext;
class LightObject;
class INode;
class Interface;
class RenderGlobalContext;

// The clip distance of an update that clips nothing.
inline constexpr float DONT_CLIP = 1.0e30f;

// What the renderer hands a shadow generator's update besides the scene.
class HOST_API RendContext {
public:
    virtual ~RendContext() = default;
    // Reports how far a long update has got; false once the user has
    // cancelled, and the update should stop soon.
    virtual bool Progress(int done, int total) const = 0;
};

// What a generator's last update drew, for the renderer to project shaded
// points onto and for the host to show (host.shadowMap, --shadow-maps).
// The pointers stay valid until the generator's next update or deletion.
struct ShadowMapInfo {
    int size = 0;          // pixels per side
    bool parallel = true;  // a parallel light's map; else a perspective one
    // Pixels per world unit (parallel) or per unit of the view's tangent.
    float scale = 0;
    Matrix3 lightToWorld, worldToLight;  // worldToLight: what the update projected with
    const float* depth = nullptr;        // size x size, row 0 at the top; null when nothing was drawn
    const uint32_t* owner = nullptr;     // size x size words of who drew each pixel, or null
};

// One light's shadows for one render: updated once per frame, then asked
// for every shaded point how much light reaches it.
//
// A generator whose type supports the standard map interface is sampled in
// map coordinates: x and y are the point's column and row in the map the
// update drew, worked out by the light as the standard map projects (whole
// numbers: truncate(q.x * scale) + size / 2 and size - (truncate(q.y *
// scale) + size / 2) for the point q in light space, its tangents in place
// of q.x and q.y for a perspective map), and z is its depth (-q.z). Other
// generators are asked with the shading normal.
class HOST_API ShadowGenerator {
public:
    virtual ~ShadowGenerator() = default;
    // Prepares the frame's shadows. `param` is the light's width value: a
    // parallel light's map covers a square of half-side `param` (its falloff
    // radius), a spot light's map its cone of `param` radians. Answers 1 on
    // success and 0 on failure.
    virtual int Update(TimeValue t, const RendContext& rendCntxt, RenderGlobalContext* rgc, Matrix3& lightToWorld,
                       float aspect, float param, float clipDist = DONT_CLIP) = 0;
    // Called when the view changes within a frame; nothing of ours depends on it.
    virtual int UpdateViewDepParams(const Matrix3& /*worldToCam*/) { return 1; }
    // Lets go of the buffers the sampling no longer needs.
    virtual void FreeBuffer() {}
    virtual void DeleteThis() { delete this; }

    // The fraction (0..1) of the light reaching the point of sc, which lies
    // at (x, y) in map pixels and depth z; the slopes are the change of the
    // surface's depth per pixel along x and y.
    virtual float Sample(ShadeContext& /*sc*/, float /*x*/, float /*y*/, float /*z*/, float /*xslope*/,
                         float /*yslope*/) {
        return 1.0f;
    }
    // The same for generators sampled without map coordinates; `color` is
    // the light's colour, filtered by transmissive casters on the way.
    virtual float Sample(ShadeContext& /*sc*/, Point3& /*norm*/, Color& /*color*/) { return 1.0f; }
    // One map pixel: whether a point at depth z there is lit.
    virtual BOOL QuickSample(int /*x*/, int /*y*/, float /*z*/) { return TRUE; }
    // A map pixel filtered over `level` pixels around it.
    virtual float FiltSample(int /*x*/, int /*y*/, float /*z*/, int /*level*/) { return 1.0f; }
    // The lit fraction of the points along a line in map space.
    virtual float LineSample(int /*x1*/, int /*y1*/, float /*z1*/, int /*x2*/, int /*y2*/, float /*z2*/) {
        return 1.0f;
    }

    // The stand-in host's own call: what the last update drew. False when
    // there is no single map to show (no update yet, an omni light's six
    // maps, ray-traced shadows).
    virtual bool GetShadowMapInfo(ShadowMapInfo& /*info*/) { return false; }
};

// The host's standard shadow map's generator, as the shadow type that
// drives it reaches the depth map after its update to draw into it itself
// (the stand-in host's own call): size x size floats, row 0 at the top of
// the light's view, depth = -z in light space, 2^31 where nothing was
// drawn. Found with dynamic_cast on the generator the standard type made.
class HOST_API StdShadowMapGenerator : public ShadowGenerator {
public:
    virtual float* GetDepthMap() = 0;  // null when nothing cast a shadow
    virtual int GetMapSize() = 0;
};

// The rollout a shadow type shows in its light's panel while the light is
// edited; the light deletes it when the panel closes.
class HOST_API ShadowParamDlg {
public:
    virtual ~ShadowParamDlg() = default;
    virtual void DeleteThis() = 0;
};

// A kind of shadow a light can cast (picked per light); makes the light's
// generators.
class HOST_API ShadowType : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return SHADOW_TYPE_CLASS_ID; }
    // A generator for one render of the light `lightNode` holds.
    virtual ShadowGenerator* CreateShadowGenerator(LightObject* light, INode* lightNode, ULONG flags) = 0;
    // Its rollout in the light's panel, or null for none.
    virtual ShadowParamDlg* CreateShadowParamDlg(Interface* /*ip*/) { return nullptr; }
    // True when the generators are sampled in map coordinates.
    virtual BOOL SupportStdMapInterface() { return FALSE; }
    virtual BOOL CanDoOmni() { return FALSE; }
    // Turns a light's parameters of an older scene into the type's own.
    virtual void ConvertParamBlk(ReferenceTarget* /*oldPB*/, ReferenceTarget* /*newPB*/) {}

    // The older, type-independent settings a light keeps for its shadows.
    // The standard map answers its own; others answer what they have.
    virtual int MapSize(TimeValue) { return 512; }
    virtual void SetMapSize(TimeValue, int) {}
    virtual float MapRange(TimeValue) { return 4.0f; }
    virtual void SetMapRange(TimeValue, float) {}
    virtual float MapBias(TimeValue) { return 1.0f; }
    virtual void SetMapBias(TimeValue, float) {}
    virtual float RayBias(TimeValue) { return 0.2f; }
    virtual void SetRayBias(TimeValue, float) {}
    virtual int AbsMapBias(TimeValue) { return 0; }
    virtual void SetAbsMapBias(TimeValue, int) {}
    virtual int OmniExclusive(TimeValue) { return 0; }
    virtual void SetOmniExclusive(TimeValue, int) {}
};

// The settings of the host's standard shadow map, as other shadow types set
// them (the older settings above).
class HOST_API StdShadowMapType : public ShadowType {};

// A new standard shadow-map type (the caller owns it: DeleteThis).
HOST_API StdShadowMapType* NewDefaultShadowMapType();
