#pragma once
#include "shared/host/IPoint2.h"

namespace host {
// The mouse in a view, as the user works it, handed to the current command
// mode's mouse procedure with the point numbers of its cycle: a button going
// down (MOUSE_POINT), moving while held (MOUSE_MOVE), coming up (MOUSE_POINT
// again in a mode of more than one point), moving with no button (MOUSE_MOVE
// within a cycle, MOUSE_FREEMOVE outside one), a right click (MOUSE_ABORT
// within a cycle, MOUSE_PROPCLICK outside). A cycle ends when the mode has
// its points or its procedure answers FALSE. `keys` are MOUSE_SHIFT,
// MOUSE_CTRL and MOUSE_ALT.
void MouseDown(int view, IPoint2 p, int keys);
void MouseDrag(int view, IPoint2 p, int keys);
void MouseUp(int view, IPoint2 p, int keys);
void MouseMove(int view, IPoint2 p, int keys);
void MouseRightClick(int view, IPoint2 p, int keys);
// Escape: a cycle in progress is aborted.
void MouseEscape();
// Forgets a cycle in progress, telling its procedure (MOUSE_ABORT); the
// command stack calls it before its top changes.
void EndMouseCycle();
}  // namespace host
