#include "NodeHandles.h"
#include <algorithm>
#include <functional>
#include <vector>

namespace host {
// Nodes are made only once the host runs, never while libraries load, so
// the table exists before the first node.
std::vector<INode*> gNodesByHandle{nullptr};

namespace {
std::vector<ULONG> gFreeHandles;  // a min-heap of the handles given back
}

ULONG AcquireNodeHandle(INode* node) {
    if (gFreeHandles.empty()) {
        gNodesByHandle.push_back(node);
        return ULONG(gNodesByHandle.size() - 1);
    }
    std::pop_heap(gFreeHandles.begin(), gFreeHandles.end(), std::greater<>());
    const ULONG h = gFreeHandles.back();
    gFreeHandles.pop_back();
    gNodesByHandle[h] = node;
    return h;
}

void ReleaseNodeHandle(ULONG handle) {
    if (handle == 0 || handle >= gNodesByHandle.size() || !gNodesByHandle[handle]) return;
    gNodesByHandle[handle] = nullptr;
    gFreeHandles.push_back(handle);
    std::push_heap(gFreeHandles.begin(), gFreeHandles.end(), std::greater<>());
}
}  // namespace host
