/*
 * Builds the rectangle for a click or a drag and tests projected points, segments and triangles
 * against it. A window region only checks corners, which is enough because a rectangle is convex;
 * a crossing region looks for a separating axis. Nothing here reads inFront, so callers must drop
 * points behind the eye first.
 */
#include "ScreenRegion.h"
#include <algorithm>
#include <cmath>

namespace host::view {
namespace {
bool inside(const ScreenRegion& r, float x, float y) { return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1; }

// Whether the closed rectangle and the closed convex polygon (two or three
// corners; corners may coincide) overlap: no separating axis among the
// rectangle's axes and the polygon's edge normals.
bool overlaps(const ScreenRegion& r, const ScreenPoint* p, int n) {
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < n; ++i) {
        minX = std::min(minX, p[i].x), maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y), maxY = std::max(maxY, p[i].y);
    }
    // These are the rectangle's own two axes. They alone decide when all corners coincide, since
    // every edge is then skipped below.
    if (maxX < r.x0 || minX > r.x1 || maxY < r.y0 || minY > r.y1) return false;
    const float rx[4] = {r.x0, r.x1, r.x1, r.x0}, ry[4] = {r.y0, r.y0, r.y1, r.y1};
    for (int i = 0; i < n; ++i) {
        const ScreenPoint& a = p[i];
        const ScreenPoint& b = p[(i + 1) % n];
        // The edge's normal; a zero-length edge separates nothing.
        const float nx = b.y - a.y, ny = a.x - b.x;
        if (nx == 0 && ny == 0) continue;
        // Distances are measured from a, which lies on the edge, so 0 always belongs to the
        // polygon's range.
        float polyMin = 0, polyMax = 0;
        for (int k = 0; k < n; ++k) {
            const float d = (p[k].x - a.x) * nx + (p[k].y - a.y) * ny;
            polyMin = std::min(polyMin, d), polyMax = std::max(polyMax, d);
        }
        // The rectangle need not contain a, so its range starts inverted and is set by its
        // corners.
        float rectMin = 1e30f, rectMax = -1e30f;
        for (int k = 0; k < 4; ++k) {
            const float d = (rx[k] - a.x) * nx + (ry[k] - a.y) * ny;
            rectMin = std::min(rectMin, d), rectMax = std::max(rectMax, d);
        }
        // Strict comparisons let mere touching count as overlap. For a rectangle 0..10 both ways
        // and the segment (4,18)-(18,4), the bounding boxes overlap, but the rectangle's range is
        // 28 to 308 against 0, so they are apart.
        if (rectMax < polyMin || rectMin > polyMax) return false;
    }
    return true;
}
}  // namespace

ScreenRegion pointRegion(float x, float y, float pickSize) {
    ScreenRegion r;
    r.kind = ScreenRegion::Point;
    r.crossing = true;
    // A pick size of 4 at (100, 50) covers 96..104 by 46..54, borders included.
    r.x0 = x - pickSize, r.x1 = x + pickSize, r.y0 = y - pickSize, r.y1 = y + pickSize;
    r.cx = x, r.cy = y;
    return r;
}

ScreenRegion boxRegion(float xa, float ya, float xb, float yb, bool crossing) {
    ScreenRegion r;
    r.kind = ScreenRegion::Box;
    r.crossing = crossing;
    r.x0 = std::min(xa, xb), r.x1 = std::max(xa, xb), r.y0 = std::min(ya, yb), r.y1 = std::max(ya, yb);
    // The box's centre serves as the point at which depthAt measures.
    r.cx = 0.5f * (r.x0 + r.x1), r.cy = 0.5f * (r.y0 + r.y1);
    return r;
}

bool regionHitsPoint(const ScreenRegion& r, float x, float y) { return inside(r, x, y); }

bool regionHitsSegment(const ScreenRegion& r, const ScreenPoint& a, const ScreenPoint& b) {
    if (!r.crossing) return inside(r, a.x, a.y) && inside(r, b.x, b.y);
    const ScreenPoint p[2] = {a, b};
    return overlaps(r, p, 2);
}

bool regionHitsTriangle(const ScreenRegion& r, const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c) {
    if (!r.crossing) return inside(r, a.x, a.y) && inside(r, b.x, b.y) && inside(r, c.x, c.y);
    const ScreenPoint p[3] = {a, b, c};
    return overlaps(r, p, 3);
}

float depthAt(const ScreenRegion& r, const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c) {
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // A triangle seen edge-on has no usable weights, and dividing by its area would blow up.
    if (std::fabs(area) > 1e-6f) {
        const float wa = ((b.x - r.cx) * (c.y - r.cy) - (c.x - r.cx) * (b.y - r.cy)) / area;
        const float wb = ((c.x - r.cx) * (a.y - r.cy) - (a.x - r.cx) * (c.y - r.cy)) / area;
        const float wc = 1.0f - wa - wb;
        if (wa >= 0 && wb >= 0 && wc >= 0) return wa * a.depth + wb * b.depth + wc * c.depth;
    }
    // Also reached when the region touches the triangle but its centre lies beside it.
    return std::min({a.depth, b.depth, c.depth});
}
}  // namespace host::view
