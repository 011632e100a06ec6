// The core interface's calls for editing in the views, handed on to the
// part that holds the command modes, picking and the selection.
#include "CoreEditing.h"
#include "Cursors.h"

namespace host {
namespace {
// Constant initialisation sets this to null before any static constructor runs, so no later
// initialiser can wipe out a pointer installed early.
constinit CoreEditing* gEditing = nullptr;
}
// The pointer is borrowed: nothing here deletes it, so the object must outlive its use. Installing
// null brings back the answers of a host without editing.
void InstallCoreEditing(CoreEditing* editing) { gEditing = editing; }
}  // namespace host

using host::gEditing;

void Interface::PushCommandMode(CommandMode* m) {
    if (gEditing) gEditing->PushMode(m);
}
void Interface::SetCommandMode(CommandMode* m) {
    if (gEditing) gEditing->SetMode(m);
}
void Interface::PopCommandMode() {
    if (gEditing) gEditing->PopMode();
}
CommandMode* Interface::GetCommandMode() { return gEditing ? gEditing->Mode() : nullptr; }
// Shares SetStdMode with PushStdCommandMode; only the last argument, push, tells the two apart.
void Interface::SetStdCommandMode(int cid) {
    if (gEditing) gEditing->SetStdMode(cid, false);
}
void Interface::PushStdCommandMode(int cid) {
    if (gEditing) gEditing->SetStdMode(cid, true);
}
void Interface::DeleteMode(CommandMode* m) {
    if (gEditing) gEditing->DeleteMode(m);
}
int Interface::GetCommandStackSize() { return gEditing ? gEditing->StackSize() : 0; }
CommandMode* Interface::GetCommandStackEntry(int entry) { return gEditing ? gEditing->StackEntry(entry) : nullptr; }
int Interface::GetSubObjectLevel() { return gEditing ? gEditing->SubObjectLevel() : 0; }
void Interface::SetSubObjectLevel(int level) {
    if (gEditing) gEditing->SetSubObjectLevel(level);
}
void Interface::RegisterDeleteUser(EventUser* u) {
    if (gEditing) gEditing->RegisterDeleteUser(u);
}
void Interface::UnRegisterDeleteUser(EventUser* u) {
    if (gEditing) gEditing->UnRegisterDeleteUser(u);
}
// Goes straight to the cursor table, so it works with no editing installed.
HCURSOR Interface::GetSysCursor(int id) { return host::SystemCursor(id); }
void Interface::SetPickMode(PickModeCallback* pc) {
    if (gEditing) gEditing->SetPickMode(pc);
}
void Interface::ClearPickMode() {
    if (gEditing) gEditing->ClearPickMode();
}
INode* Interface::PickNode(HWND hWnd, IPoint2 pt, PickNodeCallback* filter) {
    return gEditing ? gEditing->PickNode(hWnd, pt, filter) : nullptr;
}
// A null callback is answered FALSE here and never reaches the editing part.
BOOL Interface::DoHitByNameDialog(HitByNameDlgCallback* cb) { return gEditing && cb ? gEditing->DoHitByName(cb) : FALSE; }
int Interface::GetSelNodeCount() { return gEditing ? int(gEditing->SelectedNodes().size()) : 0; }
INode* Interface::GetSelNode(int i) {
    if (!gEditing || i < 0) return nullptr;
    // The list comes by value, so the bounds test and the access see the same one. With three
    // nodes selected, 0 to 2 give a node and 3 gives null. Each call builds a list; GetSelNodeTab
    // fetches it once.
    const std::vector<INode*> sel = gEditing->SelectedNodes();
    return size_t(i) < sel.size() ? sel[size_t(i)] : nullptr;
}
// Replaces what the table held; without editing it ends up empty.
void Interface::GetSelNodeTab(INodeTab& nodes) { nodes = gEditing ? gEditing->SelectedNodes() : INodeTab{}; }
