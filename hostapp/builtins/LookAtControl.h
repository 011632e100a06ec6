#pragma once
#include "shared/host/ClassDesc.h"
#include "shared/host/Control.h"

class INode;

namespace host {
// A transform controller that keeps its node's position and scale from a
// position/rotation/scale controller and turns the node so that its -Z
// axis points at a target node, its X axis level (world up is +Z).
Control* CreateLookAtControl(Control* prs, INode* target);
ClassDesc* LookAtControlDesc();
// The rotation that turns -Z towards `dir`, keeping X level.
Matrix3 AimMatrix(const Point3& dir);
}  // namespace host
