/*
 * Keeps the list of selected nodes and does the hit testing for clicks and boxes. SelectNode keeps
 * the list in step with the node's own selected flag and broadcasts a change of that flag. HitNode
 * and HitNodes test the scene's pickable nodes, while HitSubObjects runs an object's own hit test
 * through the visible nodes that hold it and leaves the hits in the view's list for the caller.
 */
#include "Selection.h"
#include "hostapp/runtime/Registry.h"
#include "hostapp/scene/Node.h"
#include "hostapp/scene/Scene.h"
#include "shared/host/BaseObject.h"
#include "shared/host/GraphicsWindow.h"
#include "shared/host/Interface.h"
#include "shared/host/Notify.h"
#include "shared/host/Object.h"
#include "shared/host/ViewExp.h"
#include <algorithm>

namespace host {
namespace {
struct SelectionState {
    std::vector<std::pair<INode*, uint64_t>> nodes;  // with their serials, to drop deleted ones
    bool window = false;
};
SelectionState& S() {
    static auto* s = new SelectionState;
    return *s;
}

void Forget(void*, NotifyInfo* info) {
    auto* n = static_cast<INode*>(info->callParam);
    auto& v = S().nodes;
    v.erase(std::remove_if(v.begin(), v.end(), [n](auto& e) { return e.first == n; }), v.end());
}
void ForgetAll(void*, NotifyInfo*) { S().nodes.clear(); }

TimeValue Now() { return GetCOREInterface()->GetTime(); }

// A node that evaluates to no object is left out here, which is why HitNode and HitNodes use obj
// without a check.
bool Pickable(INode* n) { return !n->IsHidden() && n->EvalWorldState(Now()).obj; }
}  // namespace

void InstallSelectionHandlers() {
    RegisterNotification(Forget, nullptr, NOTIFY_SCENE_PRE_DELETED_NODE);
    RegisterNotification(ForgetAll, nullptr, NOTIFY_SYSTEM_PRE_RESET);
}

std::vector<INode*> SelectedNodes() {
    std::vector<INode*> out;
    for (auto& [n, serial] : S().nodes)
        if (IsAlive(n, serial)) out.push_back(n);
    return out;
}

void SelectNode(INode* node, bool on) {
    auto* n = dynamic_cast<NodeImpl*>(node);
    if (!n) return;
    auto& v = S().nodes;
    const auto it = std::find_if(v.begin(), v.end(), [n](auto& e) { return e.first == n; });
    if (on && it == v.end()) v.emplace_back(n, n->HostSerial());
    if (!on && it != v.end()) v.erase(it);
    // The list is already up to date when the broadcast goes out, so a listener that calls
    // SelectedNodes sees the new state. Selecting a selected node again keeps its place in the
    // order.
    if (n->Selected() != on) {
        n->SetSelected(on);
        BroadcastNotification(NOTIFY_SELECTIONSET_CHANGED);
    }
}

void ClearNodeSelection() {
    // The loop needs the copy SelectedNodes returns, because SelectNode erases from the list; the
    // clear below also drops entries whose node is no longer alive.
    for (INode* n : SelectedNodes()) SelectNode(n, false);
    S().nodes.clear();
}

std::vector<INode*> NodesHolding(BaseObject* obj) {
    std::vector<INode*> out;
    if (!obj) return out;
    ForEachNode([&](INode* n) {
        Object* o = n->GetObjectRef();
        if (o && (o == obj || o->FindBaseObject() == obj)) out.push_back(n);
    });
    return out;
}

bool WindowSelection() { return S().window; }
void SetWindowSelection(bool window) { S().window = window; }

INode* HitNode(ViewExp* vpt, IPoint2 p, const std::function<bool(INode*)>& accept) {
    const TimeValue t = Now();
    GraphicsWindow* gw = vpt->getGW();
    INode* best = nullptr;
    DWORD bestDist = 0;
    ForEachNode([&](INode* n) {
        if (!Pickable(n) || (accept && !accept(n))) return;
        Object* o = n->EvalWorldState(t).obj;
        // Cleared for each node so that the distance read below belongs to this node's test alone.
        gw->clearHitCode();
        if (!o->HitTest(t, n, HITTYPE_POINT, FALSE, 0, &p, vpt)) return;
        const DWORD d = gw->getHitDistance();
        // Only a strictly smaller distance wins: 5, 3, 3 picks the second node, so a tie goes to
        // the one visited first.
        if (!best || d < bestDist) best = n, bestDist = d;
    });
    return best;
}

std::vector<INode*> HitNodes(ViewExp* vpt, IPoint2 a, IPoint2 b) {
    const TimeValue t = Now();
    IPoint2 box[2] = {a, b};
    std::vector<INode*> out;
    GraphicsWindow* gw = vpt->getGW();
    ForEachNode([&](INode* n) {
        if (!Pickable(n)) return;
        gw->clearHitCode();
        if (n->EvalWorldState(t).obj->HitTest(t, n, HITTYPE_BOX, !WindowSelection(), 0, box, vpt)) out.push_back(n);
    });
    return out;
}

bool HitSubObjects(BaseObject* obj, ViewExp* vpt, int type, IPoint2* p, int flags) {
    // Cleared once, before the null check, so no old hits remain for the caller and those from
    // several nodes gather in one list.
    vpt->ClearSubObjHitList();
    if (!obj) return false;
    const TimeValue t = Now();
    const int crossing = type == HITTYPE_BOX ? !WindowSelection() : FALSE;
    for (INode* n : NodesHolding(obj)) {
        if (n->IsHidden()) continue;
        vpt->getGW()->clearHitCode();
        obj->HitTest(t, n, type, crossing, flags, p, vpt, nullptr);
    }
    return vpt->NumSubObjHits() > 0;
}
}  // namespace host
