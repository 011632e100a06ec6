#pragma once
#include "shared/host/TimeValue.h"

namespace host {
// The brackets of a render at t: every object and every modifier of the
// scene hears RenderBegin(t) before the render and RenderEnd(t) after it,
// each once however many nodes share it. Objects and modifiers are told in
// pipeline order, node by node: the base object, the stack's modifiers from
// the bottom up, then the node's world-space modifiers.
void SceneRenderBegin(TimeValue t);
void SceneRenderEnd(TimeValue t);
}  // namespace host
