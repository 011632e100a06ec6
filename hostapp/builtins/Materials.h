#pragma once

namespace host {
// "Standard" (class (2, 0): diffuse colour, diffuse map = sub-map 1,
// opacity map = sub-map 6, diffuse + specular shading), "Multi/Sub-Object"
// (class (0x200, 0): a sub-material per face material index) and
// "Bitmap" (a PNG picture with its alpha).
void RegisterMaterials();
}  // namespace host
