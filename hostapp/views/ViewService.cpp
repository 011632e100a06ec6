// The views' side of the core interface: the active view, views by window.
#include "ViewService.h"
#include "Viewports.h"
#include "hostapp/runtime/CoreServices.h"
#include "shared/host/Notify.h"

namespace host {
namespace {
class ViewsForCore : public CoreViews {
public:
    ViewExp* ActiveView() override { return GetViewport(ActiveViewport()); }
    ViewExp* ViewOfWindow(HWND hwnd) override { return GetViewport(ViewportOfWindow(hwnd)); }
    void ActivateView(HWND hwnd) override {
        const int i = ViewportOfWindow(hwnd);
        if (i >= 0) SetActiveViewport(i);
    }
};

// Before the nodes go: a view still looking through one would otherwise
// tell of the change while the scene is half deleted.
void OnReset(void*, NotifyInfo*) { ResetViewports(); }
}  // namespace

void InstallViewServices() {
    static auto* views = new ViewsForCore;  // lives as long as the process
    InstallCoreViews(views);
    RegisterNotification(OnReset, nullptr, NOTIFY_SYSTEM_PRE_RESET);
}
}  // namespace host
