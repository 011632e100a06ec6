#include "Panel.h"
#include "PanelWindows.h"
#include "ParamMap.h"
#include "UtilityPanel.h"
#include "hostapp/runtime/CoreServices.h"
#include "hostapp/runtime/Registry.h"
#include "shared/host/INode.h"
#include "shared/host/Modifier.h"
#include "shared/host/Notify.h"
#include "shared/host/Object.h"

// The panel's rollups and the object it edits. Its other pieces: the
// windows (PanelWindows), the controls' interfaces (CustomControls),
// parameter maps (ParamMap), the dialog functions (DialogFunctions), what
// scripts do (PanelScript) and automatic rollouts (AutoRollouts).
namespace host {
using namespace panel;

namespace {
// What the core interface asks of the panel.
class PanelForCore : public CorePanel {
public:
    HWND AddRollup(HINSTANCE hInst, int dialogID, DLGPROC proc, const TCHAR* title, LPARAM param, DWORD flags,
                   int category) override {
        return PanelAddRollup(hInst, dialogID, proc, title, param, flags, category);
    }
    void DeleteRollup(HWND rollup) override { PanelDeleteRollup(rollup); }
};

void OnReset(void*, NotifyInfo*) { PanelEdit(nullptr); }
void OnNodeDeleted(void*, NotifyInfo* info) {
    auto* n = static_cast<INode*>(info->callParam);
    ReferenceTarget* e = PanelEdited();
    if (!n || !e) return;
    Object* o = n->GetObjectRef();
    if (e == n || (o && (o == e || o->FindBaseObject() == e))) PanelEdit(nullptr);
    for (int i = 0; i < n->NumWSModifiers(); ++i)
        if (n->GetWSModifier(i) == e) PanelEdit(nullptr);
}
}  // namespace

void InstallPanelServices() {
    static auto* panel = new PanelForCore;  // lives as long as the process
    InstallCorePanel(panel);
    RegisterNotification(OnReset, nullptr, NOTIFY_SYSTEM_PRE_RESET);
    RegisterNotification(OnNodeDeleted, nullptr, NOTIFY_SCENE_PRE_DELETED_NODE);
    InstallUtilityPanelHandlers();
}

HWND PanelAddRollup(HINSTANCE hInst, int dialogID, DLGPROC proc, const TCHAR* title, LPARAM param, DWORD flags,
                    int category) {
    Rollup* r = MakeRollup(hInst, dialogID, title, flags, category);
    r->proc = proc;
    if (proc) {
        proc(ToHandle(r), WM_INITDIALOG, 0, param);
        DrawItems(r);
    }
    return ToHandle(r);
}

void PanelDeleteRollup(HWND h) {
    auto* r = dynamic_cast<Rollup*>(FromHandle(h));
    if (!r) return;
    if (r->proc) r->proc(h, WM_DESTROY, 0, 0);
    DestroyRollup(r);
}

ReferenceTarget* PanelEdited() {
    PanelState& p = P();
    if (p.edited && !host::IsAlive(p.edited, p.editedSerial)) {
        // The object went without closing its rollups: drop them unseen.
        p.edited = nullptr;
        p.autoMaps.clear();
        while (!p.rollups.empty()) {
            Rollup* r = p.rollups.back().get();
            delete r->map;
            r->map = nullptr;
            DestroyRollup(r);
        }
    }
    return p.edited;
}

void PanelEdit(ReferenceTarget* target, ULONG flags) {
    PanelState& p = P();
    Interface* ip = GetCOREInterface();
    ReferenceTarget* prev = PanelEdited();
    if (prev == target) return;
    // An object opened for editing takes the panel from an open utility.
    if (target) PanelCloseUtility();
    if (prev) {
        p.edited = nullptr;
        prev->EndEditParams(ip, END_EDIT_REMOVEUI, target);
        prev->ClearAFlag(A_OBJ_BEING_EDITED | A_MOD_BEING_EDITED);
    }
    if (!target) return;
    p.edited = target;
    p.editedSerial = target->HostSerial();
    SClass_ID sc = target->SuperClassID();
    target->SetAFlag(sc == OSM_CLASS_ID || sc == WSM_CLASS_ID ? A_MOD_BEING_EDITED : A_OBJ_BEING_EDITED);
    target->BeginEditParams(ip, flags, prev);
}
}  // namespace host
