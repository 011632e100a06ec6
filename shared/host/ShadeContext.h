#pragma once
#include "Color.h"
#include "Matrix3.h"
#include "TimeValue.h"
#include "WinTypes.h"

class INode;
class LightDesc;

// What the renderer asks of a material.
constexpr int SCMODE_NORMAL = 0;
constexpr int SCMODE_SHADOW = 1;  // the transmission of a shadow ray through the surface

// A material's answer: the colour it adds, and the transparency (per
// channel) through which what lies behind still shows. The colour is
// already weighted by the opacity.
struct ShadeOutput {
    Color c;
    Color t;
    void Reset() {
        c = Color(0, 0, 0);
        t = Color(0, 0, 0);
    }
};

// One shading sample, as the renderer hands it to materials and maps: the
// node and face hit, where on the face, its normal (which a material may
// bend and must restore), texture coordinates and the lights.
class HOST_API ShadeContext {
public:
    virtual ~ShadeContext() = default;

    int mode = SCMODE_NORMAL;
    ShadeOutput out;
    int mtlNum = 0;  // the face's material index
    TimeValue time = 0;

    void ResetOutput() { out.Reset(); }
    virtual INode* Node() = 0;
    virtual int FaceNumber() = 0;
    virtual Point3 BarycentricCoords() = 0;
    // The shading normal (world space, unit length) and setting it.
    virtual Point3 Normal() = 0;
    virtual void SetNormal(const Point3& n) = 0;
    virtual Point3 OrigNormal() = 0;
    virtual Point3 GNormal() = 0;
    // Texture coordinates of channel 1.
    virtual Point3 UVW(int channel = 1) = 0;
    // The point shaded and the direction of the ray that reached it (world space).
    virtual Point3 P() = 0;
    virtual Point3 V() = 0;
    virtual TimeValue CurTime() { return time; }
    virtual int NumLights() = 0;
    virtual LightDesc* Light(int i) = 0;
    virtual Color AmbientLight() { return Color(0, 0, 0); }
    // While a shadow ray is shaded (SCMODE_SHADOW): the node and face of the
    // surface it left towards the light. A material may let the ray pass
    // faces that only stand in for that surface's own part of the object in
    // shadows. Null and -1 when the renderer does not say.
    virtual INode* ShadowRayNode() { return nullptr; }
    virtual int ShadowRayFace() { return -1; }
    virtual void SetGBufferID(int id) { gbufID = id; }
    virtual BOOL InMtlEditor() { return FALSE; }
    // The render node ID of the node shaded (RenderInstance::nodeID), -1
    // outside a render.
    virtual int NodeID() { return -1; }
    // The pixel of the picture being made, as whole numbers in x and y.
    virtual void ScreenCoord(int& x, int& y) {
        x = 0;
        y = 0;
    }
    // How much the texture coordinates change from this sample to the next.
    virtual Point3 DUVW(int /*channel*/ = 1) { return Point3(); }
    // The point shaded in the object's own space, and its change to the next sample.
    virtual Point3 PObj() { return P(); }
    virtual Point3 DP() { return Point3(); }

    int gbufID = 0;
};

// A light as a material sees it while shading.
class HOST_API LightDesc {
public:
    virtual ~LightDesc() = default;
    // The light reaching the sample: its colour (shadows applied), the unit
    // direction towards the light, N.L and the diffuse coefficient. False
    // when no light arrives (outside the cone, facing away, fully shadowed).
    virtual BOOL Illuminate(ShadeContext& sc, const Point3& normal, Color& color, Point3& dir, float& dotNL,
                            float& diffuseCoef) = 0;
};
