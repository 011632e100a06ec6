#pragma once
#include "shared/host/WinTypes.h"
#include <vector>

class INode;

namespace host {
// The table of node handles: every node takes the smallest handle free
// (from 1) when it is made and gives it back when it is deleted, so that
// handles stay small while the scene's nodes come and go. Changed only on
// the main thread; rendering threads only look nodes up, while the scene
// stands still.
ULONG AcquireNodeHandle(INode* node);
void ReleaseNodeHandle(ULONG handle);
// The nodes by handle (slot 0 is never a node's), for NodeByHandle.
extern std::vector<INode*> gNodesByHandle;
// The node of a handle, or null. Asked for every shading sample: inline.
inline INode* NodeByHandle(ULONG handle) { return handle < gNodesByHandle.size() ? gNodesByHandle[handle] : nullptr; }
}  // namespace host
