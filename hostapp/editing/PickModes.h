#pragma once
#include "shared/host/IPoint2.h"
#include "shared/host/PickMode.h"

namespace host {
// The pick mode of the views (Interface::SetPickMode). It stands on the
// command stack as a mode of class PICK_COMMAND: a click asks the callback's
// HitTest and, when that found something, its Pick; a right click asks its
// RightClick. The mode ends when one of them answers TRUE, when
// ClearPickMode is called, or when another mode takes its place.
void SetPickMode(PickModeCallback* pc);
void ClearPickMode();
// A reset ends the pick mode (ClearPickMode) before the objects it works
// for go; at start-up.
void InstallPickModeHandlers();
// The callback of the active pick mode, or null.
PickModeCallback* ActivePickMode();
// Whether m is the host's pick mode.
bool IsPickMode(CommandMode* m);
// The nearest visible node under p in view `view` that filter accepts
// (null: every node); remembered as the view's closest hit.
INode* PickNode(int view, IPoint2 p, PickNodeCallback* filter);
}  // namespace host
