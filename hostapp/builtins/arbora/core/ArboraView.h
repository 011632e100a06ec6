#pragma once
#include "shared/host/Matrix3.h"

// The camera of the Arbora object's camera settings, for its camera limit.
struct TreeCamera {
    Matrix3 toCamera;        // world to camera space (the camera looks down its -Z)
    float fov = 0;           // horizontal field of view, radians
    float expansion = 0;     // percent the field of view is widened by on either side
    float backOffset = 0;    // how far behind the camera the view's apex lies
    float farDist = 0;       // no tree beyond this depth is seen
};

// Whether a tree whose foot is at `pos` (world) can be seen: ahead of the
// view's apex, not beyond the far distance, and within the horizontal field
// of view widened by the expansion. Its half-width counts, so a tree
// reaching into the view from beside it stays. The height is not looked at:
// a camera looking down still keeps the trees behind the bottom edge.
bool treeInView(const TreeCamera& cam, const Point3& pos, float halfWidth);

// The angle (stored as a cardel's: radians, with the quarter turn) that
// turns the front of a tree's first plane to `target`, both in the same
// space; only their horizontal offset counts. `fallback` when the target is
// straight above or below the tree.
float angleFacing(const Point3& tree, const Point3& target, float fallback);
