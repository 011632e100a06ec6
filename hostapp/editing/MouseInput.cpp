/*
 * Turns mouse events in a view into calls of the current command mode's mouse procedure. A press
 * opens the one shared Cycle, which keeps the mode, procedure and point count, and Send delivers
 * the messages within it and decides whether it goes on. Outside a cycle, free moves and right
 * clicks go straight to the current mode, while drags and releases are dropped. A procedure may
 * change the mode while it runs, so Send looks at the shared state again after the call.
 */
#include "MouseInput.h"
#include "CommandStack.h"
#include "hostapp/views/Viewports.h"
#include "shared/host/CommandMode.h"

namespace host {
namespace {
struct Cycle {
    bool active = false;
    CommandMode* mode = nullptr;
    MouseCallBack* proc = nullptr;
    int points = 0, point = 0;
    int view = -1;
    IPoint2 last;
    bool sending = false;  // its procedure is at work
};
Cycle& C() {
    static Cycle c;
    return c;
}

HWND Window(int view) {
    ViewExp* v = GetViewport(view);
    return v ? v->GetHWnd() : nullptr;
}

// Sends a message within the cycle; the cycle ends when the procedure
// answers FALSE, has its points or its mode has gone from the top.
void Send(int msg, IPoint2 p, int flags, bool countsAPoint) {
    Cycle& c = C();
    c.sending = true;
    const int answer = c.proc->proc(Window(c.view), msg, c.point, flags, p);
    c.sending = false;
    c.last = p;
    if (!c.active) return;  // the mode changed inside the procedure
    if (countsAPoint) ++c.point;
    // With two points the press is sent as point 0, the drag and the release as point 1, and the
    // release brings the count to 2 and ends the cycle. With one point the press already ends it.
    if (!answer || c.point >= c.points || CurrentMode() != c.mode) c = Cycle();
}
}  // namespace

void EndMouseCycle() {
    Cycle& c = C();
    if (!c.active) return;
    // The shared state is cleared before the procedure hears the abort, so a mode change made from
    // there finds no cycle to end again.
    Cycle ending = c;
    c = Cycle();
    // A procedure that changes the mode itself knows its cycle is over.
    if (!ending.sending) ending.proc->proc(Window(ending.view), MOUSE_ABORT, ending.point, 0, ending.last);
}

void MouseDown(int view, IPoint2 p, int keys) {
    Cycle& c = C();
    if (!c.active) {
        CommandMode* m = CurrentMode();
        int points = 1;
        MouseCallBack* proc = m->MouseProc(&points);
        if (!proc) return;
        c.active = true;
        c.mode = m, c.proc = proc, c.points = points < 1 ? 1 : points, c.point = 0, c.view = view;
    }
    c.view = view;
    Send(MOUSE_POINT, p, keys | MOUSE_LBUTTON, true);
}

void MouseDrag(int view, IPoint2 p, int keys) {
    Cycle& c = C();
    if (!c.active) return;
    c.view = view;
    Send(MOUSE_MOVE, p, keys | MOUSE_LBUTTON, false);
}

void MouseUp(int view, IPoint2 p, int keys) {
    Cycle& c = C();
    if (!c.active) return;
    c.view = view;
    Send(MOUSE_POINT, p, keys, true);
}

void MouseMove(int view, IPoint2 p, int keys) {
    Cycle& c = C();
    if (c.active) {
        c.view = view;
        Send(MOUSE_MOVE, p, keys, false);
        return;
    }
    int points = 1;
    if (MouseCallBack* proc = CurrentMode()->MouseProc(&points)) proc->proc(Window(view), MOUSE_FREEMOVE, 0, keys, p);
}

void MouseRightClick(int view, IPoint2 p, int keys) {
    Cycle& c = C();
    if (c.active) {
        Cycle ending = c;
        c = Cycle();
        // MOUSE_RBUTTON tells this abort from the one EndMouseCycle sends with flags 0.
        ending.proc->proc(Window(view), MOUSE_ABORT, ending.point, keys | MOUSE_RBUTTON, p);
        return;
    }
    int points = 1;
    if (MouseCallBack* proc = CurrentMode()->MouseProc(&points))
        proc->proc(Window(view), MOUSE_PROPCLICK, 0, keys | MOUSE_RBUTTON, p);
}

void MouseEscape() { EndMouseCycle(); }
}  // namespace host
