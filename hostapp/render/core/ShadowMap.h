#pragma once
#include "RayScene.h"
#include "shared/host/Box3.h"
#include "shared/host/Matrix3.h"
#include <vector>

// The standard shadow map of a light: the depth of the nearest surface seen
// from the light, one float per pixel, rendered by ray casting; materials
// play no part, every caster is opaque. Depth is -z in light space (the light
// looks down its -Z axis); an empty pixel holds 2^31. Row 0 is at the top of
// the light's view. Beside the depth, each pixel keeps the triangle it came
// from, so that a lookup can let a caster pass that must not shadow the
// point looked up (the shadow cards of a cardel over the cardel itself).
//
// A parallel light's map covers a square of half-side `width` around the
// light's axis, `size / (2 width)` pixels per world unit; a spot light's map
// is a perspective view with the light's cone angle.
struct ShadowMapSettings {
    int size = 512;            // pixels per side
    float bias = 1.0f;         // in pixels of the map (times the filter's reach), or world units when absolute
    float sampleRange = 4.0f;  // width of the filter, in pixels
    bool absoluteBias = false;
};

class ShadowMap {
public:
    static constexpr float kEmpty = 2147483648.0f;

    // Decides, for the point being looked up, about casters nearer the light
    // than the point.
    class CasterFilter {
    public:
        // Whether the caster that a pixel's ray org + t*dir met lets the
        // light through to the point; `t` answers where the ray meets it.
        virtual bool letsThrough(RayScene::TriangleRef caster, const Point3& org, const Point3& dir,
                                 float& t) const = 0;

    protected:
        ~CasterFilter() = default;
    };

    static ShadowMap parallel(const Matrix3& lightToWorld, float width, const ShadowMapSettings& s);
    static ShadowMap perspective(const Matrix3& lightToWorld, float fov, const ShadowMapSettings& s);

    // Fills the depth map from what `scene` holds; `bounds` (world space)
    // tells how far behind a parallel light's plane casters may stand.
    void render(const RayScene& scene, const Box3& bounds);

    // The point in map pixels: column, row and depth. False outside the map
    // (or behind a spot light).
    bool project(const Point3& world, int& col, int& row, float& depth) const;

    // The fraction of light reaching a world point, filtered over the sample
    // range; a pixel whose caster `filter` lets through counts as lit.
    float lit(const Point3& world, const CasterFilter* filter = nullptr) const;
    // The same for a point at depth `depth` that projects to pixel (col,
    // row), filtered over `radius` pixels around it (the sample range's by
    // default). A pixel outside the map is lit. The slopes are how the
    // receiving surface's depth changes per pixel along columns and rows:
    // each pixel of the filter is compared with the surface's depth at that
    // pixel's middle, so that a sloped surface does not shadow itself as
    // the filter widens. `world`, when given, is the point itself, which
    // places it within its pixel (the pixels next to the axis are two
    // pixels wide). A pixel whose caster `filter` lets through counts as lit.
    float litAt(int col, int row, float depth, int radius = -1, float xslope = 0, float yslope = 0,
                const Point3* world = nullptr, const CasterFilter* filter = nullptr) const;
    // One pixel, unfiltered: whether the point is lit there.
    bool litPixel(int col, int row, float depth) const;
    // The lit fraction of the points along a line of the map, from pixel
    // (c1, r1) at depth d1 to (c2, r2) at d2, depth interpolated.
    float litLine(int c1, int r1, float d1, int c2, int r2, float d2) const;

    int size() const { return settings_.size; }
    std::vector<float>& depth() { return depth_; }
    const std::vector<float>& depth() const { return depth_; }
    bool isParallel() const { return parallel_; }
    // Pixels per world unit of a parallel map.
    float scale() const { return scale_; }
    const Matrix3& worldToLight() const { return worldToLight_; }
    const Matrix3& lightToWorld() const { return lightToWorld_; }

private:
    static constexpr unsigned kNoCaster = ~0u;

    ShadowMap(const Matrix3& lightToWorld, const ShadowMapSettings& s);
    // Light-space ray through the middle of pixel (col, row).
    void pixelRay(int col, int row, Point3& org, Point3& dir) const;
    // The point's place on the map in pixels from the axis, unrounded.
    bool mapPosition(const Point3& world, float& fx, float& fy) const;
    // The bias at depth `depth` for a filter of `radius` pixels.
    float bias(float depth, int radius) const;
    // The world-space ray Render cast through pixel (col, row).
    void worldRay(int col, int row, Point3& org, Point3& dir) const;
    // Whether the filter lets the pixel's caster through; false when the
    // pixel's depth no longer comes from that caster (another shadow
    // generator drew nearer into the map).
    bool letsThrough(int col, int row, const CasterFilter& filter) const;

    ShadowMapSettings settings_;
    bool parallel_ = true;
    Matrix3 lightToWorld_, worldToLight_;
    float scale_ = 1;  // parallel: pixels per world unit; perspective: pixels per unit of tan
    int half_ = 0;
    float back_ = 0;  // how far behind a parallel light's plane its rays start
    std::vector<float> depth_;
    std::vector<RayScene::TriangleRef> casters_;  // per pixel; kNoCaster where nothing was met
};
