#pragma once
#include "hostapp/views/core/ViewProjection.h"
#include "shared/host/TimeValue.h"
#include "shared/host/ViewExp.h"
#include <string>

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
// Back to the start, quietly: every view on its projection and its home
// position, Perspective active.
void ResetViewports();

// "Top", "Front", "Left", "Perspective"; -1 for a name of no view.
const char* ViewportName(int i);
int ViewportByName(const std::string& name);
// The view whose window (ViewExp::GetHWnd) this is, or -1.
int ViewportOfWindow(HWND hwnd);

// Every view is a picture of its own size (640 x 480 at start).
constexpr int kMaxViewportSide = 8192;
bool SetViewportSize(int i, int width, int height);
// Top, Front and Left show wireframes at start, Perspective shaded surfaces.
void SetViewportWire(int i, bool wire);

// Where a view of its own looks from: parallel views show `span` world
// units across their width around `target`; the perspective view looks at
// `target` from `distance`, turned `azimuth` degrees about Z from the front
// (-Y) and raised `elevation` degrees, with a horizontal field of view of
// `fov` degrees.
struct UserView {
    Point3 target;
    float span = 400;
    float distance = 400;
    float azimuth = 45;
    float elevation = 30;
    float fov = 45;
};
UserView GetUserView(int i);
void SetUserView(int i, const UserView& v);
// Frames every node's world box in view i (a view through a node stays).
void ZoomExtents(int i, TimeValue t);

// How view i maps world space onto its pixels at t (through its node's
// camera when it looks through one).
view::ViewProjection ViewportProjection(int i, TimeValue t);

// Snapping and the home grid, shared by every view.
struct SnapSettings {
    bool on = false;
    float spacing = 10;     // the grid's spacing, world units
    bool vertices = false;  // snap to objects' vertices before the grid
    int strength = 8;       // how near a vertex must be, pixels
};
SnapSettings& Snapping();
// Where the last snap preview of view i showed (false: none yet).
bool LastSnapPreview(int i, IPoint2& screen, Point3& world);
}  // namespace host
