#include "ShadowMap.h"
#include "ParallelTiles.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

ShadowMap::ShadowMap(const Matrix3& lightToWorld, const ShadowMapSettings& s)
    : settings_(s), lightToWorld_(lightToWorld), worldToLight_(Inverse(lightToWorld)) {
    settings_.size = std::clamp(settings_.size, 1, 8192);
    half_ = settings_.size / 2;
    depth_.assign(size_t(settings_.size) * size_t(settings_.size), kEmpty);
}

ShadowMap ShadowMap::parallel(const Matrix3& lightToWorld, float width, const ShadowMapSettings& s) {
    ShadowMap m(lightToWorld, s);
    m.parallel_ = true;
    m.scale_ = width > 0 ? float(m.settings_.size) / (2 * width) : 0;
    return m;
}

ShadowMap ShadowMap::perspective(const Matrix3& lightToWorld, float fov, const ShadowMapSettings& s) {
    ShadowMap m(lightToWorld, s);
    m.parallel_ = false;
    fov = std::clamp(fov, 0.001f, 3.1f);
    m.scale_ = float(m.settings_.size) / (2 * std::tan(fov / 2));
    return m;
}

namespace {
// The middle of the k-th pixel from the axis, in pixels, inverting the
// truncating projection: the pixels next to the axis cover one pixel on
// each side of it.
float Middle(int k) { return k > 0 ? float(k) + 0.5f : k < 0 ? float(k) - 0.5f : 0.0f; }

// How much of the k-th pixel from the axis lies within `reach` of f.
float Overlap(int k, float f, float reach) {
    const float lo = k > 0 ? float(k) : float(k - 1), hi = k >= 0 ? float(k + 1) : float(k);
    return std::max(0.0f, std::min(hi, f + reach) - std::max(lo, f - reach));
}
}  // namespace

bool ShadowMap::mapPosition(const Point3& world, float& fx, float& fy) const {
    const Point3 q = world * worldToLight_;
    float x = q.x, y = q.y;
    if (!parallel_) {
        if (q.z >= 0) return false;
        x /= -q.z;
        y /= -q.z;
    }
    fx = x * scale_;
    fy = y * scale_;
    return std::fabs(fx) < float(settings_.size) && std::fabs(fy) < float(settings_.size);
}

bool ShadowMap::project(const Point3& world, int& col, int& row, float& depth) const {
    // Truncation towards zero, as the card drawing of the shadow generators
    // projects, so that what they draw and what is looked up meet.
    float fx, fy;
    if (!mapPosition(world, fx, fy)) return false;
    col = int(fx) + half_;
    row = settings_.size - (int(fy) + half_);
    depth = -(world * worldToLight_).z;
    return col >= 0 && col < settings_.size && row >= 0 && row < settings_.size;
}

void ShadowMap::pixelRay(int col, int row, Point3& org, Point3& dir) const {
    const float x = Middle(col - half_) / scale_;
    const float y = Middle(settings_.size - row - half_) / scale_;
    if (parallel_) {
        org = Point3(x, y, 0);
        dir = Point3(0, 0, -1);
    } else {
        org = Point3(0, 0, 0);
        dir = Point3(x, y, -1);
    }
}

void ShadowMap::worldRay(int col, int row, Point3& org, Point3& dir) const {
    Point3 o, d;
    pixelRay(col, row, o, d);
    if (parallel_) o.z = back_;
    org = o * lightToWorld_;
    dir = VectorTransform(lightToWorld_, d);
}

void ShadowMap::render(const RayScene& scene, const Box3& bounds) {
    std::fill(depth_.begin(), depth_.end(), kEmpty);
    casters_.assign(depth_.size(), RayScene::TriangleRef{kNoCaster, 0});
    if (scale_ <= 0) return;
    // A parallel light sees casters behind its own plane too: start the rays
    // far enough back to hold the whole scene.
    back_ = 0;
    if (parallel_ && !bounds.IsEmpty()) {
        Box3 lb = bounds * worldToLight_;
        back_ = std::max(0.0f, lb.pmax.z + 1.0f);
    }
    // Every pixel's ray on its own: the map is cast in tiles on every core.
    parallelTiles(settings_.size, settings_.size, 0, [&](int c0, int r0, int c1, int r1) {
        for (int row = r0; row < r1; ++row)
            for (int col = c0; col < c1; ++col) {
                Point3 wo, wd;
                worldRay(col, row, wo, wd);
                RayScene::Hit h = scene.intersect(wo, wd, 0, 1e30f);
                if (!h.found) continue;
                const Point3 q = (wo + wd * h.t) * worldToLight_;
                const size_t i = size_t(row) * size_t(settings_.size) + size_t(col);
                depth_[i] = -q.z;
                casters_[i] = {h.mesh, h.triangle};
            }
    });
}

bool ShadowMap::letsThrough(int col, int row, const CasterFilter& filter) const {
    const size_t i = size_t(row) * settings_.size + col;
    if (casters_.size() != depth_.size() || casters_[i].mesh == kNoCaster) return false;
    Point3 org, dir;
    worldRay(col, row, org, dir);
    float t = 0;
    if (!filter.letsThrough(casters_[i], org, dir, t)) return false;
    const float depth = -((org + dir * t) * worldToLight_).z;
    return std::fabs(depth - depth_[i]) <= 1e-3f * std::max(1.0f, std::fabs(depth));
}

float ShadowMap::lit(const Point3& world, const CasterFilter* filter) const {
    int col, row;
    float depth;
    if (!project(world, col, row, depth)) return 1.0f;
    return litAt(col, row, depth, -1, 0, 0, nullptr, filter);
}

float ShadowMap::bias(float depth, int radius) const {
    const float pixelWorld = parallel_ ? 1.0f / scale_ : depth / scale_;
    // A relative bias is counted in map pixels, and grows with the filter:
    // a sloped surface's own depth changes over the pixels the filter reads.
    return settings_.absoluteBias ? settings_.bias : settings_.bias * pixelWorld * float(1 + 2 * radius);
}

float ShadowMap::litAt(int col, int row, float depth, int radius, float xslope, float yslope, const Point3* world,
                       const CasterFilter* filter) const {
    const int size = settings_.size;
    if (col < 0 || row < 0 || col >= size || row >= size || scale_ <= 0) return 1.0f;
    const int r = radius >= 0 ? std::min(radius, size) : std::clamp(int(settings_.sampleRange * 0.5f), 0, size);
    const float depthBias = bias(depth, r);
    // A surface seen nearly edge-on would carry its plane far past its
    // pixel: its slope counts for no more than a few pixels' worth.
    const float pixelWorld = parallel_ ? 1.0f / scale_ : depth / scale_, steepest = 4 * pixelWorld;
    xslope = std::isfinite(xslope) ? std::clamp(xslope, -steepest, steepest) : 0;
    yslope = std::isfinite(yslope) ? std::clamp(yslope, -steepest, steepest) : 0;
    // Where the point lies: its pixel's middle unless it is known itself.
    float fx = Middle(col - half_), fy = Middle(size - row - half_);
    if (world) {
        float px, py;
        if (mapPosition(*world, px, py) && int(px) + half_ == col && size - (int(py) + half_) == row) {
            fx = px;
            fy = py;
        }
    }
    // The filter is a box of 2r + 1 pixels around the point; each pixel
    // counts by how much of it the box covers, so that the shadow's edge
    // moves smoothly with the point rather than in whole pixels.
    const float reach = float(r) + 0.5f;
    float lit = 0, total = 0;
    for (int dy = -r - 2; dy <= r + 2; ++dy) {
        const int w = row + dy, ky = size - w - half_;
        const float oy = Overlap(ky, fy, reach);
        if (w < 0 || w >= size || oy <= 0) continue;
        for (int dx = -r - 2; dx <= r + 2; ++dx) {
            const int c = col + dx, kx = c - half_;
            const float weight = Overlap(kx, fx, reach) * oy;
            if (c < 0 || c >= size || weight <= 0) continue;
            total += weight;
            // Rows run down the map while fy runs up it.
            const float surface = depth + (Middle(kx) - fx) * xslope - (Middle(ky) - fy) * yslope;
            if (depth_[size_t(w) * size + c] + depthBias >= surface || (filter && letsThrough(c, w, *filter)))
                lit += weight;
        }
    }
    return total > 0 ? lit / total : 1.0f;
}

bool ShadowMap::litPixel(int col, int row, float depth) const { return litAt(col, row, depth, 0) > 0; }

float ShadowMap::litLine(int c1, int r1, float d1, int c2, int r2, float d2) const {
    // In 64 bits: a caller's line may span the whole int range. No more
    // steps than the map has pixels across its diagonal, twice over.
    const int64_t dc = int64_t(c2) - c1, dr = int64_t(r2) - r1;
    const int64_t span = std::max({dc < 0 ? -dc : dc, dr < 0 ? -dr : dr, int64_t(1)});
    const int steps = int(std::min<int64_t>(span, 4 * int64_t(settings_.size) + 4));
    int lit = 0;
    for (int k = 0; k <= steps; ++k) {
        const double f = double(k) / double(steps);
        const int64_t c = c1 + std::llround(double(dc) * f), r = r1 + std::llround(double(dr) * f);
        const bool inside = c >= 0 && r >= 0 && c < settings_.size && r < settings_.size;
        lit += !inside || litPixel(int(c), int(r), d1 + (d2 - d1) * float(f));
    }
    return float(lit) / float(steps + 1);
}
