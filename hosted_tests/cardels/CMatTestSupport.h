#pragma once
// Small stand-ins around the Cardels Material: a base material and a map
// that show what the material asks of them, and a shading context over a
// real node, as a renderer hands one to materials.
#include "CardelsHostTest.h"
#include "shared/ClassIds.h"
#include "shared/host/Mtl.h"
#include "shared/host/ShadeContext.h"

// A base material that shades a fixed colour and transparency (and a fixed
// transmission in shadow mode), remembers the normal it saw and counts its
// updates. Its colour queries answer distinct values.
class ProbeMtl : public Mtl {
public:
    Color colour{0.8f, 0.8f, 0.8f};
    Color transparency{0, 0, 0};
    Color shadowTransmission{0.3f, 0.3f, 0.3f};
    Interval validity = FOREVER;
    int updates = 0;
    int shades = 0;
    Point3 normalSeen;

    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    void Update(TimeValue, Interval& valid) override {
        ++updates;
        valid &= validity;
    }
    Interval Validity(TimeValue) override { return validity; }
    void Shade(ShadeContext& sc) override {
        ++shades;
        normalSeen = sc.Normal();
        if (sc.mode == SCMODE_SHADOW) {
            sc.out.c = Color(0, 0, 0);
            sc.out.t = shadowTransmission;
        } else {
            sc.out.c = colour;
            sc.out.t = transparency;
        }
    }
    Color GetAmbient(int, BOOL) override { return Color(0.1f, 0.2f, 0.3f); }
    Color GetDiffuse(int, BOOL) override { return Color(0.4f, 0.5f, 0.6f); }
    Color GetSpecular(int, BOOL) override { return Color(0.7f, 0.8f, 0.9f); }
    float GetShininess(int, BOOL) override { return 0.25f; }
    float GetShinStr(int, BOOL) override { return 0.5f; }
    float GetXParency(int, BOOL) override { return 0.75f; }
    float WireSize(int, BOOL) override { return 2.0f; }
    float GetSelfIllum(int, BOOL) override { return 0.9f; }
    Color GetSelfIllumColor(int, BOOL) override { return Color(1, 1, 1); }
    float EvalDisplacement(ShadeContext&) override { return 1.5f; }
    Interval DisplacementValidity(TimeValue) override { return Interval(0, 10); }
};

// A texture map of one colour.
class ConstMap : public Texmap {
public:
    explicit ConstMap(AColor c) : colour(c) {}
    AColor colour;
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    AColor EvalColor(ShadeContext&) override { return colour; }
};

// One shading sample of a face of a node, with a settable normal.
class TestShadeContext : public ShadeContext {
public:
    TestShadeContext(INode* node, int face, int shadeMode = SCMODE_NORMAL) : node_(node), face_(face) {
        mode = shadeMode;
        ResetOutput();
    }
    INode* Node() override { return node_; }
    int FaceNumber() override { return face_; }
    Point3 BarycentricCoords() override { return Point3(1.0f / 3, 1.0f / 3, 1.0f / 3); }
    Point3 Normal() override { return normal_; }
    void SetNormal(const Point3& n) override { normal_ = n; }
    Point3 OrigNormal() override { return Point3(0, -1, 0); }
    Point3 GNormal() override { return Point3(0, -1, 0); }
    Point3 UVW(int) override { return Point3(0.5f, 0.5f, 0); }
    Point3 P() override { return Point3(); }
    Point3 V() override { return Point3(0, 1, 0); }
    int NumLights() override { return 0; }
    LightDesc* Light(int) override { return nullptr; }
    INode* ShadowRayNode() override { return rayNode; }
    int ShadowRayFace() override { return rayFace; }

    // Where a shadow ray being shaded left from.
    INode* rayNode = nullptr;
    int rayFace = -1;

private:
    INode* node_;
    int face_;
    Point3 normal_{0, -1, 0};
};

class CMatTest : public CardelsTest {
protected:
    // A new Cardels Material as the user makes one.
    static Mtl* NewCMat() { return static_cast<Mtl*>(Make("Cardels Material")); }
};
