#pragma once

namespace host {
// The host's shadow types: "Shadow Map" (a depth map of the opaque casters
// drawn from the light, with map size, bias, sample range and absolute
// bias) and "Ray Traced" (rays towards the light through the casters'
// materials, so cut-outs shape the shadow).
void RegisterShadowTypes();
}  // namespace host
