#pragma once
#include "HitRecord.h"
#include "HostApi.h"
#include "IPoint2.h"
#include "Matrix3.h"
#include "WinTypes.h"

class GraphicsWindow;
class INode;
class ModContext;

// What a viewport shows.
enum ViewType : int {
    VIEW_TOP = 0,
    VIEW_FRONT,
    VIEW_LEFT,
    VIEW_PERSP_USER,  // a perspective view of the user's own
    VIEW_CAMERA,      // the view through a node (usually a camera)
};

// Flags of SnapPoint.
constexpr DWORD SNAP_IN_3D = 0;
constexpr DWORD SNAP_IN_PLANE = 1;

// One viewport of the host. Plug-ins borrow the active one from the core
// interface (GetActiveViewport), or the one of a mouse procedure's window
// (GetViewport), and hand it back with ReleaseViewport.
class HOST_API ViewExp {
public:
    virtual ~ViewExp() = default;
    // The node the view looks through, or null when it shows a projection
    // of its own. The node need not hold a camera: callers that want one
    // check the super class of its evaluated object (CAMERA_CLASS_ID).
    virtual INode* GetViewCamera() = 0;
    virtual int GetViewType() = 0;
    virtual BOOL IsPerspView() = 0;
    // Whether the view shows wireframes rather than shaded surfaces.
    virtual BOOL IsWire() = 0;
    virtual HWND GetHWnd() = 0;

    // The view's graphics window, for Display and HitTest.
    virtual GraphicsWindow* getGW() = 0;
    // World to the view's own space (the eye at the origin, looking down -Z).
    virtual void GetAffineTM(Matrix3& tm) = 0;
    // The construction plane (its XY plane) to world.
    virtual void GetConstructionTM(Matrix3& tm) = 0;
    // The point of the construction plane (or of plane2d) under a screen
    // point, in the plane's own space, snapped when snapping is on: to the
    // nearest object vertex within the snap strength, else to the grid. `out`
    // is where the snapped point shows on the screen.
    virtual Point3 SnapPoint(const IPoint2& in, IPoint2& out, Matrix3* plane2d = nullptr, DWORD flags = 0) = 0;
    // Shows where a click at `in` would snap to (the snap preview).
    virtual void SnapPreview(const IPoint2& in, IPoint2& out, Matrix3* plane2d = nullptr, DWORD flags = 0) = 0;
    // The construction plane's point under a screen point, unsnapped.
    virtual Point3 GetPointOnCP(const IPoint2& p) = 0;

    // Sub-object hit tests log their hits here; the host clears the list
    // before it asks an object.
    virtual void LogHit(INode* node, ModContext* mc, DWORD dist, ULONG info, HitData* data = nullptr) = 0;
    virtual HitLog& GetSubObjHitList() = 0;
    virtual void ClearSubObjHitList() = 0;
    virtual int NumSubObjHits() = 0;

    // The node of the last successful Interface::PickNode in this view (null
    // when it found none).
    virtual INode* GetClosestHit() = 0;
};
