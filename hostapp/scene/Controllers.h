#pragma once
#include "controllers/EulerAngles.h"
#include "shared/host/ClassDesc.h"
#include "shared/host/Control.h"
#include <vector>

namespace host {
// The host's transform controllers: a position/rotation/scale controller
// made of a Bezier position, an Euler XYZ rotation and a Bezier scale
// controller, each with keys (interpolated linearly between keys; the
// scale keys' tangents are kept, not used). Every keyframe controller
// offers the key-control interface (I_KEYCONTROL). One class to a file in
// hostapp/scene/controllers/.
Control* CreatePRSController();
std::vector<ClassDesc*> ControllerClassDescs();

// Direct access to an Euler XYZ controller's angles (radians about X, Y, Z),
// so that scripts set rotations without passing through a quaternion.
bool GetEulerAngles(Control* rot, TimeValue t, Point3& angles);
bool SetEulerAngles(Control* rot, TimeValue t, const Point3& angles, bool key);
// Sets a key whatever the animate mode.
bool SetControllerKey(Control* c, TimeValue t, void* value);
}  // namespace host
