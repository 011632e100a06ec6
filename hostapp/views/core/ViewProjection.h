#pragma once
#include "shared/host/Matrix3.h"
#include <cstddef>

// How a viewport maps world space onto its pixels, and back.
namespace host::view {
// A point on the screen: x to the right and y down, in pixels (pixel i covers
// [i, i + 1)); depth along the view direction, larger is farther. A point
// behind the eye of a perspective view is not in front and has no place.
struct ScreenPoint {
    float x = 0, y = 0, depth = 0;
    bool inFront = true;
};

// viewTM takes world space into the view's own space: the eye at the origin
// looking down -Z, +Y up and +X to the right. A perspective view spreads
// `fov` (horizontal, radians) across its width; a parallel view shows
// `orthoWidth` world units across it.
struct ViewProjection {
    Matrix3 viewTM;
    bool perspective = false;
    float fov = 0.7853982f;
    float orthoWidth = 400.0f;
    int width = 640, height = 480;
    // Nearer than this a perspective view shows nothing.
    float nearClip = 0.1f;
};

// A point of the view's own space on the screen.
ScreenPoint projectViewPoint(const ViewProjection& vp, const Point3& v);
ScreenPoint projectWorld(const ViewProjection& vp, const Point3& world);
// Every point of an object through its object transform (object to world)
// and the view, in one pass.
void projectPoints(const ViewProjection& vp, const Matrix3& objectTM, const Point3* points, size_t n,
                   ScreenPoint* out);

// The line of sight through a screen position, in world space. A parallel
// view's line runs both ways from its origin (everything on it is seen).
struct Ray {
    Point3 origin, dir;
    bool bothWays = false;
};
Ray screenRay(const ViewProjection& vp, float x, float y);
// Where the ray meets the XY plane of planeTM (plane to world), in the
// plane's own space (z = 0). False when the ray runs along the plane or
// meets it only behind the eye.
bool intersectPlane(const Ray& ray, const Matrix3& planeTM, Point3& planePoint);

// The four views of the host.
enum class StandardView { Top, Front, Left, Perspective };
// The camera frame of a standard view (view to world: right, up, back, eye)
// looking at `target` from `distance` away. The perspective view looks down
// from the front right at 30 degrees.
Matrix3 standardCameraTM(StandardView v, const Point3& target, float distance);
// The construction plane (plane to world) of a standard view: the home
// grid (world XY) for Top and Perspective, world XZ for Front, world YZ for
// Left; its normal faces the viewer.
Matrix3 standardPlaneTM(StandardView v);
// A camera frame looking from `eye` towards `target` with world Z up.
Matrix3 lookAtCameraTM(const Point3& eye, const Point3& target);
}  // namespace host::view
