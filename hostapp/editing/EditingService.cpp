// The editing part's side of the core interface: the command modes,
// picking, the selection, the sub-object level and the Delete key.
#include "EditingService.h"
#include "CommandStack.h"
#include "HitByNameDialog.h"
#include "PickModes.h"
#include "Selection.h"
#include "SubObjectLevels.h"
#include "hostapp/runtime/CoreEditing.h"
#include "hostapp/views/Viewports.h"
#include "shared/host/Notify.h"

namespace host {
namespace {
// Each override hands its call on to a free function of the editing part. Where the two share a
// name the call must keep its host:: prefix: inside the class the plain name finds the member,
// which would then call itself without end.
class EditingForCore : public CoreEditing {
public:
    void PushMode(CommandMode* m) override { host::PushMode(m); }
    void SetMode(CommandMode* m) override { host::SetMode(m); }
    void PopMode() override { host::PopMode(); }
    CommandMode* Mode() override { return CurrentMode(); }
    void SetStdMode(int cid, bool push) override { SetStandardMode(cid, push); }
    void DeleteMode(CommandMode* m) override { RemoveMode(m); }
    int StackSize() override { return ModeStackSize(); }
    CommandMode* StackEntry(int i) override { return ModeStackEntry(i); }
    int SubObjectLevel() override { return host::SubObjectLevel(); }
    // The core's call has no room for a message, so a refusal is silent here; a refused level
    // leaves the stored state as it was.
    void SetSubObjectLevel(int level) override {
        std::string ignored;
        host::SetSubObjectLevel(level, ignored);
    }
    void RegisterDeleteUser(EventUser* u) override { host::RegisterDeleteUser(u); }
    void UnRegisterDeleteUser(EventUser* u) override { host::UnRegisterDeleteUser(u); }
    void SetPickMode(PickModeCallback* pc) override { host::SetPickMode(pc); }
    void ClearPickMode() override { host::ClearPickMode(); }
    // The core names a view by its window and the picking code by its index, so the window is
    // translated first.
    INode* PickNode(HWND hwnd, IPoint2 pt, PickNodeCallback* filter) override {
        return host::PickNode(ViewportOfWindow(hwnd), pt, filter);
    }
    BOOL DoHitByName(HitByNameDlgCallback* cb) override { return host::DoHitByName(cb); }
    std::vector<INode*> SelectedNodes() override { return host::SelectedNodes(); }
};

// A new scene starts in the select mode.
void OnReset(void*, NotifyInfo*) { ResetModes(); }
}  // namespace

void InstallEditingServices() {
    static auto* editing = new EditingForCore;  // lives as long as the process
    InstallCoreEditing(editing);
    // The stack is reset at POST_RESET while the pick mode ends at PRE_RESET, so a pick callback
    // hears its ExitMode before the modes are reset.
    RegisterNotification(OnReset, nullptr, NOTIFY_SYSTEM_POST_RESET);
    InstallByNameDialogHandlers();
    InstallPickModeHandlers();
    InstallSelectionHandlers();
}
}  // namespace host
