#pragma once
#include "HostApi.h"
#include "WinTypes.h"

class INode;

// What a viewport shows.
enum ViewType : int {
    VIEW_TOP = 0,
    VIEW_FRONT,
    VIEW_LEFT,
    VIEW_PERSP_USER,  // a perspective view of the user's own
    VIEW_CAMERA,      // the view through a node (usually a camera)
};

// One viewport of the host. Plug-ins borrow the active one from the core
// interface (GetActiveViewport) and hand it back with ReleaseViewport.
class HOST_API ViewExp {
public:
    virtual ~ViewExp() = default;
    // The node the view looks through, or null when it shows a projection
    // of its own. The node need not hold a camera: callers that want one
    // check the super class of its evaluated object (CAMERA_CLASS_ID).
    virtual INode* GetViewCamera() = 0;
    virtual int GetViewType() = 0;
    virtual BOOL IsPerspView() = 0;
};
