#pragma once
#include "shared/host/ViewExp.h"

class INode;

namespace host {
// The host's views: Top, Front, Left and Perspective (0..3), the
// Perspective view active at start. A view shows its own projection or
// looks through a node. NOTIFY_VIEWPORT_CHANGE is broadcast whenever the
// active view, or the node the active view looks through, changes.
int NumViewports();
ViewExp* GetViewport(int i);
int ActiveViewport();
// Makes view i the active one; out-of-range numbers are refused (false).
bool SetActiveViewport(int i);
// Makes view i look through `node`, or (null) show its own projection again.
// A view whose node is deleted goes back to its projection.
bool SetViewportCamera(int i, INode* node);
// Back to the start, quietly: every view on its projection, Perspective active.
void ResetViewports();
}  // namespace host
