/*
 * Converts between world space and pixels in both directions, for perspective and parallel views.
 * Projection moves a point into view space, scales it and flips y; screenRay undoes these steps,
 * and intersectPlane carries the resulting ray on to a construction plane. The camera and plane
 * frames built at the end map to world, so they are the inverse direction of viewTM.
 */
#include "ViewProjection.h"
#include <cmath>

namespace host::view {
namespace {
// The distance, in pixels, at which the width fills the angle: 640 pixels at 90 degrees give 320.
float focal(const ViewProjection& vp) { return 0.5f * float(vp.width) / std::tan(0.5f * vp.fov); }
// Pixels per world unit: 640 across 400 units give 1.6.
float orthoScale(const ViewProjection& vp) { return float(vp.width) / vp.orthoWidth; }
}  // namespace

ScreenPoint projectViewPoint(const ViewProjection& vp, const Point3& v) {
    ScreenPoint s;
    s.depth = -v.z;
    const float cx = 0.5f * float(vp.width), cy = 0.5f * float(vp.height);
    if (vp.perspective) {
        // This also guards the division by depth below. A parallel view has no near limit, so
        // there depth may be negative.
        if (s.depth < vp.nearClip) {
            s.inFront = false;
            return s;
        }
        const float f = focal(vp) / s.depth;
        s.x = cx + v.x * f;
        s.y = cy - v.y * f;
    } else {
        const float k = orthoScale(vp);
        s.x = cx + v.x * k;
        s.y = cy - v.y * k;
    }
    return s;
}

ScreenPoint projectWorld(const ViewProjection& vp, const Point3& world) {
    return projectViewPoint(vp, vp.viewTM.PointTransform(world));
}

void projectPoints(const ViewProjection& vp, const Matrix3& objectTM, const Point3* points, size_t n,
                   ScreenPoint* out) {
    // The object transform applies first, then the view. Combining them once saves a transform per
    // point.
    const Matrix3 m = objectTM * vp.viewTM;
    const float cx = 0.5f * float(vp.width), cy = 0.5f * float(vp.height);
    if (vp.perspective) {
        const float f = focal(vp);
        for (size_t i = 0; i < n; ++i) {
            const Point3 v = m.PointTransform(points[i]);
            ScreenPoint& s = out[i];
            s.depth = -v.z;
            s.inFront = s.depth >= vp.nearClip;
            // A point behind the near plane lands on the picture's centre, so x and y mean nothing
            // unless inFront is set.
            const float k = s.inFront ? f / s.depth : 0.0f;
            s.x = cx + v.x * k;
            s.y = cy - v.y * k;
        }
    } else {
        const float k = orthoScale(vp);
        for (size_t i = 0; i < n; ++i) {
            const Point3 v = m.PointTransform(points[i]);
            out[i] = {cx + v.x * k, cy - v.y * k, -v.z, true};
        }
    }
}

Ray screenRay(const ViewProjection& vp, float x, float y) {
    const Matrix3 toWorld = Inverse(vp.viewTM);
    // Offsets from the picture's centre, with y turned back to point up.
    const float dx = x - 0.5f * float(vp.width), dy = 0.5f * float(vp.height) - y;
    Ray r;
    if (vp.perspective) {
        const float f = focal(vp);
        r.origin = toWorld.GetTrans();
        r.dir = Normalize(toWorld.VectorTransform(Point3(dx / f, dy / f, -1.0f)));
    } else {
        const float k = orthoScale(vp);
        // The origin lies in the eye's plane, but a parallel view also shows what is behind it,
        // hence bothWays.
        r.origin = toWorld.PointTransform(Point3(dx / k, dy / k, 0.0f));
        r.dir = Normalize(toWorld.VectorTransform(Point3(0, 0, -1.0f)));
        r.bothWays = true;
    }
    return r;
}

bool intersectPlane(const Ray& ray, const Matrix3& planeTM, Point3& planePoint) {
    // In the plane's own space the intersection is simply where z reaches 0.
    const Matrix3 toPlane = Inverse(planeTM);
    const Point3 o = toPlane.PointTransform(ray.origin);
    const Point3 d = toPlane.VectorTransform(ray.dir);
    if (std::fabs(d.z) < 1e-12f) return false;
    const float t = -o.z / d.z;
    if (t < 0 && !ray.bothWays) return false;
    planePoint = Point3(o.x + t * d.x, o.y + t * d.y, 0.0f);
    // A nearly parallel ray can overflow. planePoint has been written by then, so callers must not
    // use it after false.
    return std::isfinite(planePoint.x) && std::isfinite(planePoint.y);
}

Matrix3 lookAtCameraTM(const Point3& eye, const Point3& target) {
    Point3 back = Normalize(eye - target);
    // With the eye on the target there is no direction, so the camera looks straight down.
    if (back.LengthSquared() == 0) back = Point3(0, 0, 1);
    Point3 right = CrossProd(Point3(0, 0, 1), back);
    // Looking straight down or up: keep +Y up on the screen.
    right = right.LengthSquared() < 1e-12f ? Point3(1, 0, 0) : Normalize(right);
    // Both inputs are perpendicular unit vectors, so the result needs no normalising.
    const Point3 up = CrossProd(back, right);
    return Matrix3(right, up, back, eye);
}

Matrix3 standardPlaneTM(StandardView v) {
    switch (v) {
    // The rows are the plane's x axis, y axis, normal and origin. The normal here is -Y, towards a
    // viewer in front.
    case StandardView::Front: return Matrix3({1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, 0});
    case StandardView::Left: return Matrix3({0, -1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, 0});
    case StandardView::Top:
    case StandardView::Perspective: break;
    }
    return Matrix3();
}

Matrix3 standardCameraTM(StandardView v, const Point3& target, float distance) {
    if (v == StandardView::Perspective) {
        // Azimuth -45 degrees (front right), elevation 30 degrees.
        const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
        // The cosine is shared equally between x and -y, which keeps the direction at unit length
        // and the eye exactly `distance` away.
        const Point3 dir(c * 0.70710678f, -c * 0.70710678f, s);
        return lookAtCameraTM(target + dir * distance, target);
    }
    // A parallel view's frame is its construction plane, moved back along
    // the plane's normal.
    Matrix3 m = standardPlaneTM(v);
    // Row 2 is the normal, which faces the viewer, so the eye backs away from the target along it.
    m.SetTrans(target + m.GetRow(2) * distance);
    return m;
}
}  // namespace host::view
