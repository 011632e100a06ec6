#pragma once

namespace host {
// "Directional Light", "Spot Light" and "Omni Light": colour, multiplier,
// hotspot and falloff (spot: cone angles in degrees; directional: beam
// radii in world units), shadows on or off and the shadow type by name.
void RegisterLightObjects();
}  // namespace host
