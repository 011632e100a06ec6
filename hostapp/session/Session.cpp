// The host as a whole: what starts it and what ends it. It stands above every
// other part, since starting the host touches them all.
#include "Session.h"
#include "Wiring.h"
#include "hostapp/builtins/Builtins.h"
#include "hostapp/runtime/AssertService.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/runtime/PluginLoader.h"
#include "hostapp/scene/Scene.h"
#include "hostapp/ui/MessageBoxes.h"
#include "shared/host/Notify.h"
#include <filesystem>
#include <unistd.h>

namespace host {
void Startup(const std::string& pluginFolder) {
    ResetCoreInterface();
    ResetAssertCount();
    WireParts();
    if (Classes().empty()) RegisterBuiltins();
    if (!pluginFolder.empty()) LoadPluginFolder(pluginFolder);
    Root();
}

void Shutdown() {
    BroadcastNotification(NOTIFY_SYSTEM_SHUTDOWN);
    ShutdownScene();
    ClearMessages();
    DetachPlugins();
    ClearClasses();
}

std::string DefaultPluginFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "plugins";
    return (exe.parent_path().parent_path() / "plugins").string();
}
}  // namespace host
