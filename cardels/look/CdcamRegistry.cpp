/*
 * Passes a change of the active view on to the live Look modifiers when that view looks through a
 * camera. Registering and unregistering maintain both the list and the single host notification,
 * which exists only while the list is not empty. The handler walks a copy of the list.
 */
#include "CdcamRegistry.h"
#include "Cdcam.h"
#include "shared/host/Interface.h"
#include "shared/host/Notify.h"
#include "shared/host/ViewExp.h"
#include <algorithm>
#include <vector>

namespace {
std::vector<Cdcam*>& Registry() {
    static std::vector<Cdcam*> looks;
    return looks;
}

bool Registered(Cdcam* look) {
    const auto& r = Registry();
    return std::find(r.begin(), r.end(), look) != r.end();
}

// Only a view through a camera has a camera to hand on.
void OnViewportChange(void*, NotifyInfo*) {
    Interface* ip = GetCOREInterface();
    ViewExp* vpt = ip->GetActiveViewport();
    if (!vpt) return;
    INode* cam = vpt->GetViewCamera();
    ip->ReleaseViewport(vpt);
    if (!IsCameraNode(cam, ip->GetTime())) return;
    // A dependent told of the change may delete modifiers on the way.
    const std::vector<Cdcam*> looks = Registry();
    // The lookup compares addresses only, so a modifier deleted during the loop is skipped without
    // being dereferenced.
    for (Cdcam* look : looks)
        if (Registered(look)) look->ActiveViewChanged();
}
}  // namespace

void RegisterCdcam(Cdcam* look) {
    // Without duplicates, one erase is enough to remove a modifier.
    if (Registered(look)) return;
    Registry().push_back(look);
    if (Registry().size() == 1) RegisterNotification(OnViewportChange, nullptr, NOTIFY_VIEWPORT_CHANGE);
}

void UnregisterCdcam(Cdcam* look) {
    auto& r = Registry();
    auto it = std::find(r.begin(), r.end(), look);
    if (it == r.end()) return;
    r.erase(it);
    if (r.empty()) UnRegisterNotification(OnViewportChange, nullptr, NOTIFY_VIEWPORT_CHANGE);
}
