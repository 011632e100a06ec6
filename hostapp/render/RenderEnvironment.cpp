#include "RenderEnvironment.h"
#include "shared/host/Notify.h"

namespace host {
namespace {
void OnReset(void*, NotifyInfo*) { Environment() = RenderEnvironment{}; }
}  // namespace

RenderEnvironment& Environment() {
    static auto* env = new RenderEnvironment;  // lives as long as the process
    return *env;
}

void InstallRenderEnvironmentHandlers() { RegisterNotification(OnReset, nullptr, NOTIFY_SYSTEM_PRE_RESET); }
}  // namespace host
