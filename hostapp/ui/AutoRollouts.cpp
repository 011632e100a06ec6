// Rollups that a class descriptor opens and closes by itself for its blocks
// (P_AUTO_UI), and the parameter maps plug-ins make for theirs.
#include "PanelWindows.h"
#include "ParamMap.h"

using namespace host::panel;

// Links the rollup and the map to each other before the dialog procedure is installed. The result
// must be closed with DestroyCPParamMap2, which undoes both links.
IParamMap2* CreateCPParamMap2(MapID mapID, IParamBlock2* pb, Interface*, HINSTANCE hInst, int dialogID,
                              const TCHAR* title, DWORD flags, ParamMap2UserDlgProc* proc, int category) {
    Rollup* r = MakeRollup(hInst, dialogID, title, flags, category);
    auto* map = new ParamMapImpl(mapID, pb, r, nullptr);
    r->map = map;
    map->SetUserDlgProc(proc);
    return map;
}

void DestroyCPParamMap2(IParamMap2* m) {
    auto* map = dynamic_cast<ParamMapImpl*>(m);
    if (!map) return;
    // The rollup is found through the map's window handle, so this comes before Detach. Its
    // pointer to the map is cleared before it is destroyed, so it cannot reach a map that is going
    // away.
    Rollup* r = dynamic_cast<Rollup*>(FromHandle(map->GetHWnd()));
    map->Detach();
    if (r) {
        r->map = nullptr;
        DestroyRollup(r);
    }
    delete map;
}

void ClassDesc2::BeginEditParams(IObjParam* ip, ReferenceMaker* owner, ULONG, Animatable*) {
    for (int i = 0, n = NumParamBlockDescs(); i < n; ++i) {
        ParamBlockDesc2* pbd = GetParamBlockDesc(i);
        if (!(pbd->flags & P_AUTO_UI) || !pbd->rollout.dialog) continue;
        IParamBlock2* pb = owner->GetParamBlockByID(pbd->ID);
        // When the owner finds no block by id, its blocks are searched for one made from this
        // descriptor. If that fails too, the descriptor gets no rollup.
        if (!pb) {
            for (int b = 0; b < owner->NumParamBlocks(); ++b)
                if (owner->GetParamBlock(b) && owner->GetParamBlock(b)->GetDesc() == pbd) pb = owner->GetParamBlock(b);
        }
        if (!pb) continue;
        TCHAR title[256] = "";
        LoadString(HInstance(), UINT(pbd->rollout.title), title, sizeof title);
        // Filed under the descriptor, which is how the other methods find the open map. If the
        // title string is missing, the title stays empty.
        P().autoMaps[pbd] = CreateCPParamMap2(0, pb, ip, HInstance(), pbd->rollout.dialog, title, pbd->rollout.flags,
                                              pbd->rollout.proc, pbd->rollout.category);
    }
}

void ClassDesc2::EndEditParams(IObjParam*, ReferenceMaker*, ULONG, Animatable*) {
    for (int i = 0, n = NumParamBlockDescs(); i < n; ++i) {
        ParamBlockDesc2* pbd = GetParamBlockDesc(i);
        auto it = P().autoMaps.find(pbd);
        // Descriptors without an open rollup are passed over, so calling this twice is harmless.
        if (it == P().autoMaps.end()) continue;
        DestroyCPParamMap2(it->second);
        P().autoMaps.erase(it);
    }
}

void ClassDesc2::InvalidateUI() {
    for (int i = 0, n = NumParamBlockDescs(); i < n; ++i) InvalidateUI(GetParamBlockDesc(i));
}

void ClassDesc2::InvalidateUI(ParamBlockDesc2* pbd, ParamID id) {
    if (IParamMap2* m = GetParamMap(pbd)) m->Invalidate(id);
}

IParamMap2* ClassDesc2::GetParamMap(ParamBlockDesc2* pbd, MapID) {
    auto it = P().autoMaps.find(pbd);
    return it == P().autoMaps.end() ? nullptr : it->second;
}

// Takes effect only between BeginEditParams and EndEditParams; without an open map the call does
// nothing.
void ClassDesc2::SetUserDlgProc(ParamBlockDesc2* pbd, ParamMap2UserDlgProc* proc) {
    if (IParamMap2* m = GetParamMap(pbd)) m->SetUserDlgProc(proc);
}
