#pragma once

namespace host {
// "Free Camera" and "Target Camera" (parameter `fov`, the horizontal field
// of view), the "Target" helper a target camera aims at, and the look-at
// transform controller that aims it.
void RegisterCameraObjects();
}  // namespace host
