#pragma once
#include "shared/host/ShadeContext.h"
#include "umbrex/core/OpacitySource.h"

class Texmap;

// The shading context an opacity map is evaluated with for a card pixel:
// one serves a whole update. It holds the pixel's texture coordinates (u,
// v, 0) and the screen coordinate (truncate(u), truncate(v)); the rest is
// fixed: coordinate and point derivatives 0.001, the point and its object
// space twin at the origin, the normals straight up, no node, no lights.
class CardShadeContext : public ShadeContext {
public:
    explicit CardShadeContext(TimeValue t) { time = t; }
    void SetPixel(float u, float v, int screenX, int screenY) {
        uvw_ = Point3(u, v, 0);
        screenX_ = screenX;
        screenY_ = screenY;
    }

    INode* Node() override { return nullptr; }
    int FaceNumber() override { return 0; }
    Point3 BarycentricCoords() override { return Point3(); }
    Point3 Normal() override { return Point3(0, 0, 1); }
    void SetNormal(const Point3&) override {}
    Point3 OrigNormal() override { return Point3(0, 0, 1); }
    Point3 GNormal() override { return Point3(0, 0, 1); }
    Point3 UVW(int = 1) override { return uvw_; }
    Point3 DUVW(int = 1) override { return Point3(0.001f, 0.001f, 0.001f); }
    Point3 P() override { return Point3(); }
    Point3 PObj() override { return Point3(); }
    Point3 DP() override { return Point3(0.001f, 0.001f, 0.001f); }
    Point3 V() override { return Point3(); }
    void ScreenCoord(int& x, int& y) override {
        x = screenX_;
        y = screenY_;
    }
    int NumLights() override { return 0; }
    LightDesc* Light(int) override { return nullptr; }

private:
    Point3 uvw_;
    int screenX_ = 0, screenY_ = 0;
};

// The cards' opacity as the rasteriser asks for it: the texture map's mono
// value at the pixel, through the update's shading context. The card's
// opacity map is a Texmap of the scene.
class TexmapOpacity : public OpacitySource {
public:
    explicit TexmapOpacity(CardShadeContext& sc) : sc_(sc) {}
    float mono(const void* map, float u, float v, int screenX, int screenY) override;

private:
    CardShadeContext& sc_;
};
