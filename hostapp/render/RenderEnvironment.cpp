#include "RenderEnvironment.h"
#include "shared/host/Notify.h"

namespace host {
namespace {
void OnReset(void* env, NotifyInfo*) { *static_cast<RenderEnvironment*>(env) = RenderEnvironment{}; }
}  // namespace

RenderEnvironment& Environment() {
    static RenderEnvironment* env = [] {
        auto* e = new RenderEnvironment;  // lives as long as the process
        RegisterNotification(OnReset, e, NOTIFY_SYSTEM_PRE_RESET);
        return e;
    }();
    return *env;
}
}  // namespace host
