#pragma once
#include "shared/host/Color.h"

namespace host {
// The scene's render environment: the ambient light and the background
// colour that renders use unless their settings name their own. Scripts set
// it (host.ambient, host.background); a reset of the scene puts it back. It
// is not kept in scene files.
struct RenderEnvironment {
    Color ambient{0.18f, 0.19f, 0.21f};
    Color background{0.55f, 0.68f, 0.85f};
};
RenderEnvironment& Environment();
}  // namespace host
