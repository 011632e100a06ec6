#pragma once
#include "CommandMode.h"

class INode;

// Which nodes a pick may take (Interface::PickNode).
class HOST_API PickNodeCallback {
public:
    virtual ~PickNodeCallback() = default;
    virtual BOOL Filter(INode* node) = 0;
};

// A pick mode (Interface::SetPickMode): clicks in a view pick nodes until
// Pick or RightClick answers TRUE, or another mode takes over. While it is
// active the host shows it as the current command mode.
class HOST_API PickModeCallback {
public:
    virtual ~PickModeCallback() = default;
    // Whether there is something to pick at m; a mode that picks nodes asks
    // ip->PickNode(hWnd, m, GetFilter()).
    virtual BOOL HitTest(IObjParam* ip, HWND hWnd, ViewExp* vpt, IPoint2 m, int flags) = 0;
    // A click where HitTest found something (vpt->GetClosestHit() is the
    // node); TRUE ends the mode.
    virtual BOOL Pick(IObjParam* ip, ViewExp* vpt) = 0;
    // A right click; TRUE ends the mode.
    virtual BOOL RightClick(IObjParam*, ViewExp*) { return TRUE; }
    virtual void EnterMode(IObjParam*) {}
    virtual void ExitMode(IObjParam*) {}
    virtual PickNodeCallback* GetFilter() { return nullptr; }
};
