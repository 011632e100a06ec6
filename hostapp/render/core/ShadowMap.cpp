#include "ShadowMap.h"
#include <algorithm>
#include <cmath>

ShadowMap::ShadowMap(const Matrix3& lightToWorld, const ShadowMapSettings& s)
    : settings_(s), lightToWorld_(lightToWorld), worldToLight_(Inverse(lightToWorld)) {
    settings_.size = std::clamp(settings_.size, 1, 8192);
    half_ = settings_.size / 2;
    depth_.assign(size_t(settings_.size) * size_t(settings_.size), kEmpty);
}

ShadowMap ShadowMap::Parallel(const Matrix3& lightToWorld, float width, const ShadowMapSettings& s) {
    ShadowMap m(lightToWorld, s);
    m.parallel_ = true;
    m.scale_ = width > 0 ? float(m.settings_.size) / (2 * width) : 0;
    return m;
}

ShadowMap ShadowMap::Perspective(const Matrix3& lightToWorld, float fov, const ShadowMapSettings& s) {
    ShadowMap m(lightToWorld, s);
    m.parallel_ = false;
    fov = std::clamp(fov, 0.001f, 3.1f);
    m.scale_ = float(m.settings_.size) / (2 * std::tan(fov / 2));
    return m;
}

bool ShadowMap::Project(const Point3& world, int& col, int& row, float& depth) const {
    const Point3 q = world * worldToLight_;
    float x = q.x, y = q.y;
    if (!parallel_) {
        if (q.z >= 0) return false;
        x /= -q.z;
        y /= -q.z;
    }
    // Truncation towards zero, as the card drawing of the shadow generators
    // projects, so that what they draw and what is looked up meet.
    const float fx = x * scale_, fy = y * scale_;
    if (!(std::fabs(fx) < float(settings_.size)) || !(std::fabs(fy) < float(settings_.size))) return false;
    col = int(fx) + half_;
    row = settings_.size - (int(fy) + half_);
    depth = -q.z;
    return col >= 0 && col < settings_.size && row >= 0 && row < settings_.size;
}

void ShadowMap::PixelRay(int col, int row, Point3& org, Point3& dir) const {
    // The pixel's middle, inverting the truncating projection: the pixels
    // next to the axis cover one pixel on each side of it.
    auto middle = [](int k) { return k > 0 ? float(k) + 0.5f : k < 0 ? float(k) - 0.5f : 0.0f; };
    const float x = middle(col - half_) / scale_;
    const float y = middle(settings_.size - row - half_) / scale_;
    if (parallel_) {
        org = Point3(x, y, 0);
        dir = Point3(0, 0, -1);
    } else {
        org = Point3(0, 0, 0);
        dir = Point3(x, y, -1);
    }
}

void ShadowMap::WorldRay(int col, int row, Point3& org, Point3& dir) const {
    Point3 o, d;
    PixelRay(col, row, o, d);
    if (parallel_) o.z = back_;
    org = o * lightToWorld_;
    dir = VectorTransform(lightToWorld_, d);
}

void ShadowMap::Render(const RayScene& scene, const Box3& bounds) {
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
    for (int row = 0; row < settings_.size; ++row)
        for (int col = 0; col < settings_.size; ++col) {
            Point3 wo, wd;
            WorldRay(col, row, wo, wd);
            RayScene::Hit h = scene.Intersect(wo, wd, 0, 1e30f);
            if (!h.found) continue;
            const Point3 q = (wo + wd * h.t) * worldToLight_;
            const size_t i = size_t(row) * settings_.size + col;
            depth_[i] = -q.z;
            casters_[i] = {h.mesh, h.triangle};
        }
}

bool ShadowMap::LetsThrough(int col, int row, const CasterFilter& filter) const {
    const size_t i = size_t(row) * settings_.size + col;
    if (casters_.size() != depth_.size() || casters_[i].mesh == kNoCaster) return false;
    Point3 org, dir;
    WorldRay(col, row, org, dir);
    float t = 0;
    if (!filter.LetsThrough(casters_[i], org, dir, t)) return false;
    const float depth = -((org + dir * t) * worldToLight_).z;
    return std::fabs(depth - depth_[i]) <= 1e-3f * std::max(1.0f, std::fabs(depth));
}

float ShadowMap::Lit(const Point3& world, const CasterFilter* filter) const {
    int col, row;
    float depth;
    if (!Project(world, col, row, depth)) return 1.0f;
    const float pixelWorld = parallel_ ? 1.0f / scale_ : depth / scale_;
    const int r = std::max(0, int(settings_.sampleRange * 0.5f));
    // A relative bias is counted in map pixels, and grows with the filter:
    // a sloped surface's own depth changes over the pixels the filter reads.
    const float bias = settings_.absoluteBias ? settings_.bias : settings_.bias * pixelWorld * float(1 + 2 * r);
    int lit = 0, n = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const int c = col + dx, w = row + dy;
            if (c < 0 || w < 0 || c >= settings_.size || w >= settings_.size) continue;
            ++n;
            if (depth_[size_t(w) * settings_.size + c] + bias >= depth || (filter && LetsThrough(c, w, *filter))) ++lit;
        }
    return n ? float(lit) / float(n) : 1.0f;
}
