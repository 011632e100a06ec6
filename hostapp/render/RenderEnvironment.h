#pragma once
#include "shared/host/Color.h"

namespace host {
// The scene's render environment: the ambient light and the background
// colour that renders use unless their settings name their own. Scripts set
// it (host.ambient, host.background); a reset of the scene puts it back
// (through the handler InstallRenderEnvironmentHandlers installs, at
// start-up). It is not kept in scene files.
struct RenderEnvironment {
    Color ambient{0.18f, 0.19f, 0.21f};
    Color background{0.55f, 0.68f, 0.85f};
};
RenderEnvironment& Environment();
void InstallRenderEnvironmentHandlers();
}  // namespace host
