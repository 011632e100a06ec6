#include "NodeHandles.h"
#include <algorithm>
#include <functional>
#include <vector>

namespace host {
namespace {
struct HandleTable {
    std::vector<INode*> nodes{nullptr};  // slot 0 is never a node's
    std::vector<ULONG> free;             // a min-heap of the slots given back
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}
}  // namespace

ULONG AcquireNodeHandle(INode* node) {
    HandleTable& t = Table();
    if (t.free.empty()) {
        t.nodes.push_back(node);
        return ULONG(t.nodes.size() - 1);
    }
    std::pop_heap(t.free.begin(), t.free.end(), std::greater<>());
    const ULONG h = t.free.back();
    t.free.pop_back();
    t.nodes[h] = node;
    return h;
}

void ReleaseNodeHandle(ULONG handle) {
    HandleTable& t = Table();
    if (handle == 0 || handle >= t.nodes.size() || !t.nodes[handle]) return;
    t.nodes[handle] = nullptr;
    t.free.push_back(handle);
    std::push_heap(t.free.begin(), t.free.end(), std::greater<>());
}

INode* NodeByHandle(ULONG handle) {
    const HandleTable& t = Table();
    return handle < t.nodes.size() ? t.nodes[handle] : nullptr;
}
}  // namespace host
