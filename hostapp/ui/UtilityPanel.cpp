// The Utilities tab of the headless command panel.
#include "UtilityPanel.h"
#include "Panel.h"
#include "hostapp/runtime/Registry.h"
#include "shared/host/Interface.h"
#include "shared/host/Notify.h"
#include "shared/host/UtilityObj.h"

namespace host {
namespace {
struct UtilityState {
    UtilityObj* utility = nullptr;
    uint64_t serial = 0;
    ClassDesc* desc = nullptr;
};
UtilityState& U() {
    static auto* u = new UtilityState;
    return *u;
}

class PanelUtil : public IUtil {
public:
    void CloseUtility() override { PanelCloseUtility(); }
};
PanelUtil& Util() {
    static auto* u = new PanelUtil;
    return *u;
}

// A reset leaves no page open, and neither may the host's end: the
// libraries that made the utilities are unloaded after it.
void OnResetOrShutdown(void*, NotifyInfo*) { PanelCloseUtility(); }
}  // namespace

void InstallUtilityPanelHandlers() {
    RegisterNotification(OnResetOrShutdown, nullptr, NOTIFY_SYSTEM_PRE_RESET);
    RegisterNotification(OnResetOrShutdown, nullptr, NOTIFY_SYSTEM_SHUTDOWN);
}

bool PanelOpenUtility(ClassDesc* cd, std::string& error) {
    if (!cd || cd->SuperClassID() != UTILITY_CLASS_ID) {
        error = std::string("\"") + (cd ? cd->ClassName() : "") + "\" is not a utility";
        return false;
    }
    UtilityState& u = U();
    if (PanelUtility() && u.desc == cd) return true;
    PanelEdit(nullptr);
    PanelCloseUtility();
    auto* made = dynamic_cast<UtilityObj*>(static_cast<Animatable*>(cd->Create(FALSE)));
    if (!made) {
        error = std::string("the utility \"") + cd->ClassName() + "\" made no utility object";
        return false;
    }
    u.utility = made;
    u.serial = made->HostSerial();
    u.desc = cd;
    made->BeginEditParams(GetCOREInterface(), &Util());
    return true;
}

void PanelCloseUtility() {
    UtilityState& u = U();
    UtilityObj* open = PanelUtility();
    u.utility = nullptr;
    u.desc = nullptr;
    // Cleared first: a utility that closes itself from EndEditParams ends here.
    if (open) open->EndEditParams(GetCOREInterface(), &Util());
}

UtilityObj* PanelUtility() {
    UtilityState& u = U();
    if (u.utility && !IsAlive(u.utility, u.serial)) {
        u.utility = nullptr;
        u.desc = nullptr;
    }
    return u.utility;
}

ClassDesc* PanelUtilityClass() { return PanelUtility() ? U().desc : nullptr; }
}  // namespace host
