#pragma once
#include "shared/host/Interface.h"
#include <vector>

class CommandMode;
class EventUser;
class HitByNameDlgCallback;
class PickModeCallback;
class PickNodeCallback;
class ViewExp;

namespace host {
// What the core interface asks of editing in the views: the stack of
// command modes, picking, the selection, the sub-object level and the
// Delete key. The part that holds them (editing/) installs itself here at
// start-up (session/Wiring.cpp); until then the core interface answers as
// a host without editing would (no modes, nothing selected).
class CoreEditing {
public:
    virtual ~CoreEditing() = default;
    virtual void PushMode(CommandMode* m) = 0;
    virtual void SetMode(CommandMode* m) = 0;
    virtual void PopMode() = 0;
    virtual CommandMode* Mode() = 0;
    virtual void SetStdMode(int cid, bool push) = 0;
    virtual void DeleteMode(CommandMode* m) = 0;
    virtual int StackSize() = 0;
    virtual CommandMode* StackEntry(int i) = 0;
    virtual int SubObjectLevel() = 0;
    virtual void SetSubObjectLevel(int level) = 0;
    virtual void RegisterDeleteUser(EventUser* u) = 0;
    virtual void UnRegisterDeleteUser(EventUser* u) = 0;
    virtual void SetPickMode(PickModeCallback* pc) = 0;
    virtual void ClearPickMode() = 0;
    virtual INode* PickNode(HWND hwnd, IPoint2 pt, PickNodeCallback* filter) = 0;
    virtual BOOL DoHitByName(HitByNameDlgCallback* cb) = 0;
    virtual std::vector<INode*> SelectedNodes() = 0;
};
void InstallCoreEditing(CoreEditing* editing);
}  // namespace host
