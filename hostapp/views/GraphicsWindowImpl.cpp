/*
 * Draws lines, markers and triangles given in object space, or tests them against a pick region.
 * Points pass through objToView_ into view space and then through Project to the screen. The
 * GW_PICK bit in limits_ chooses the path: with it set, primitives draw nothing and report to Hit,
 * which keeps the smallest distance. A pick pass therefore needs its region set and the old hit
 * cleared before the primitives are sent.
 */
#include "GraphicsWindowImpl.h"
#include <cmath>
#include <cstring>

namespace host {
using namespace view;

// Turns a depth into an unsigned number that sorts the same way, so hits can be compared as
// integers. For example, -1 gives 0x407FFFFF, 0 gives 0x80000000 and 1 gives 0xBF800000.
DWORD DepthToDistance(float depth) {
    uint32_t bits;
    std::memcpy(&bits, &depth, sizeof bits);
    // Negative floats order backwards as integers: flip them, and lift the
    // positive ones above them.
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

ScreenRegion ToScreenRegion(const HitRegion& hr) {
    switch (hr.type) {
    case RECT_RGN:
        return boxRegion(float(hr.rect.left), float(hr.rect.top), float(hr.rect.right), float(hr.rect.bottom),
                         hr.crossing != 0);
    // A circle is tested as its bounding square: centre (50, 40) with radius 10 becomes the box
    // from (40, 30) to (60, 50).
    case CIRCLE_RGN: {
        const float x = float(hr.circle.c.x), y = float(hr.circle.c.y), r = float(hr.circle.r);
        return boxRegion(x - r, y - r, x + r, y + r, hr.crossing != 0);
    }
    default: return pointRegion(float(hr.pt.x), float(hr.pt.y), float(hr.epsilon));
    }
}

void GraphicsWindowImpl::SetProjection(const ViewProjection& vp) {
    vp_ = vp;
    // The product is cached, so it must be rebuilt whenever either factor changes; setTransform
    // does the same. The object transform is applied first, then the view.
    objToView_ = objectTM_ * vp_.viewTM;
}

void GraphicsWindowImpl::setTransform(const Matrix3& m) {
    objectTM_ = m;
    objToView_ = objectTM_ * vp_.viewTM;
}

Point3 GraphicsWindowImpl::transPoint(const Point3& p) {
    const ScreenPoint s = Project(objToView_.PointTransform(p));
    return Point3(s.x, s.y, s.depth);
}

void GraphicsWindowImpl::setColor(ColorType t, float r, float g, float b) {
    if (t == LINE_COLOR) line_ = Color(r, g, b);
    else if (t == FILL_COLOR) fill_ = Color(r, g, b);
}

void GraphicsWindowImpl::setHitRegion(HitRegion* hr) {
    // The region is converted and stored, so later changes to the caller's struct have no effect.
    // A null pointer leaves the previous region in place.
    if (hr) region_ = ToScreenRegion(*hr);
}

void GraphicsWindowImpl::clearHitCode() {
    hitCode_ = false;
    // The largest value means the first hit replaces it through the minimum in Hit.
    hitDistance_ = 0xFFFFFFFF;
}

void GraphicsWindowImpl::Hit(float depth) {
    hitCode_ = true;
    hitDistance_ = std::min(hitDistance_, DepthToDistance(depth));
}

void GraphicsWindowImpl::DrawViewSegment(Point3 a, Point3 b, const Color& c, LineStyle style) {
    if (!target_) return;
    // Clipping comes before projection, since a perspective divide is meaningless for a point at
    // or behind the eye.
    if (vp_.perspective && !clipSegmentNear(a, b, vp_.nearClip)) return;
    drawLine(*target_, Project(a), Project(b), c, style, (limits_ & GW_Z_BUFFER) != 0);
}

void GraphicsWindowImpl::FillViewTriangle(const Point3 v[3], const Color& c) {
    if (!target_) return;
    Color lit = c;
    // The normal comes from the whole triangle before clipping, so the shade does not depend on
    // where the near plane cuts it.
    if (limits_ & GW_ILLUM) lit = headlight(c, CrossProd(v[1] - v[0], v[2] - v[0]));
    // Cutting one corner off a triangle leaves four, hence the room for four points. They are
    // filled as a fan around the first: 0-1-2 and then 0-2-3.
    Point3 poly[4];
    float w[4][3];
    int n = 3;
    if (vp_.perspective) n = clipTriangleNear(v, vp_.nearClip, poly, w);
    else std::copy(v, v + 3, poly);
    if (n < 3) return;
    const ScreenPoint s0 = Project(poly[0]);
    for (int i = 1; i + 1 < n; ++i) fillTriangle(*target_, s0, Project(poly[i]), Project(poly[i + 1]), lit, lit, lit);
}

void GraphicsWindowImpl::polyline(int ct, Point3* xyz, Point3* rgb, int closed, int* es) {
    if (ct < 2 || !xyz) return;
    // Four points make four segments when closed, the last running from point 3 back to 0 through
    // the modulo below, and three when open.
    const int segments = closed ? ct : ct - 1;
    for (int i = 0; i < segments; ++i) {
        const int style = es ? es[i] : GW_EDGE_VIS;
        if (style == GW_EDGE_SKIP) continue;
        const Point3 a = objToView_.PointTransform(xyz[i]), b = objToView_.PointTransform(xyz[(i + 1) % ct]);
        if (limits_ & GW_PICK) {
            const ScreenPoint sa = Project(a), sb = Project(b);
            // A segment counts as hit only with both ends in front, and it reports the smaller of
            // their two depths, not the depth at the cursor.
            if (sa.inFront && sb.inFront && regionHitsSegment(region_, sa, sb)) Hit(std::min(sa.depth, sb.depth));
            continue;
        }
        DrawViewSegment(a, b, rgb ? Color(rgb[i]) : line_,
                        style == GW_EDGE_INVIS ? LineStyle::Dotted : LineStyle::Solid);
    }
}

void GraphicsWindowImpl::marker(Point3* xyz, MarkerType type) {
    if (!xyz) return;
    const ScreenPoint s = Project(objToView_.PointTransform(*xyz));
    if (!s.inFront) return;
    if (limits_ & GW_PICK) {
        if (regionHitsPoint(region_, s.x, s.y)) Hit(s.depth);
        return;
    }
    if (!target_) return;
    // Markers sit on top of everything, a few pixels across.
    auto dot = [&](int x, int y) {
        // Pixels outside the target are dropped one by one, so a marker at the border is cut off.
        // A line whose ends coincide draws a single pixel, with the depth test off.
        if (x < 0 || y < 0 || x >= target_->width || y >= target_->height) return;
        drawLine(*target_, {float(x), float(y), 0}, {float(x), float(y), 0}, line_, LineStyle::Solid, false);
    };
    const int cx = int(std::floor(s.x)), cy = int(std::floor(s.y));
    // The radius reaches to both sides of the centre pixel: 1 covers 3 pixels, 3 covers 7 and 4
    // covers 9.
    const int r = type == BIG_BOX_MRKR ? 4 : (type == POINT_MRKR || type == DOT_MRKR ? 1 : 3);
    for (int a = -r; a <= r; ++a) {
        switch (type) {
        case PLUS_SIGN_MRKR: dot(cx + a, cy), dot(cx, cy + a); break;
        case X_MRKR: dot(cx + a, cy + a), dot(cx + a, cy - a); break;
        case HOLLOW_BOX_MRKR:
        case BIG_BOX_MRKR: dot(cx + a, cy - r), dot(cx + a, cy + r), dot(cx - r, cy + a), dot(cx + r, cy + a); break;
        // Types without a case of their own, including the point and dot markers, are filled
        // squares.
        default:
            for (int b = -r; b <= r; ++b) dot(cx + a, cy + b);
        }
    }
}

void GraphicsWindowImpl::triangle(Point3* xyz) {
    if (!xyz) return;
    const Point3 v[3] = {objToView_.PointTransform(xyz[0]), objToView_.PointTransform(xyz[1]),
                         objToView_.PointTransform(xyz[2])};
    if (limits_ & GW_PICK) {
        const ScreenPoint a = Project(v[0]), b = Project(v[1]), c = Project(v[2]);
        // As with lines, a triangle with a corner not in front cannot be picked. Its hit depth is
        // taken with regard to the region rather than from a corner.
        if (a.inFront && b.inFront && c.inFront && regionHitsTriangle(region_, a, b, c))
            Hit(depthAt(region_, a, b, c));
        return;
    }
    FillViewTriangle(v, fill_);
}
}  // namespace host
