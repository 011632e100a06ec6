#pragma once
#include "shared/host/WinTypes.h"

namespace host {
// The module handle of the host's materials and maps.
HINSTANCE MaterialModule();
void RegisterStandardMaterial();
void RegisterMultiMaterial();
void RegisterBitmapTexture();
}  // namespace host
