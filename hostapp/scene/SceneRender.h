#pragma once
#include "shared/host/TimeValue.h"

namespace host {
// Sends RenderBegin (RenderEnd) to every object and modifier of the scene:
// base objects, the modifiers of their stacks and world-space modifiers.
void SceneRenderBegin(TimeValue t);
void SceneRenderEnd(TimeValue t);
}  // namespace host
