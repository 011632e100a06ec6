/*
 * Tests a tree against a camera's horizontal wedge and finds the angle that turns a tree to a
 * point.
 */
#include "ArboraView.h"
#include <cmath>

bool treeInView(const TreeCamera& cam, const Point3& pos, float halfWidth) {
    const Point3 q = pos * cam.toCamera;
    const float ahead = -q.z;
    // The far limit counts from the camera itself; backOffset moves only the wedge's apex.
    if (ahead > cam.farDist) return false;
    const float depth = ahead + cam.backOffset;
    if (!(depth > 0)) return false;
    const float half = depth * std::tan(cam.fov * 0.5f) * (1.0f + cam.expansion / 100.0f);
    return std::fabs(q.x) <= half + std::fabs(halfWidth);
}

float angleFacing(const Point3& tree, const Point3& target, float fallback) {
    const float dx = target.x - tree.x, dy = target.y - tree.y;
    if (dx * dx + dy * dy < 1e-12f) return fallback;
    // The first plane's front faces (cos a, -sin a, 0).
    return std::atan2(-dy, dx);
}
