#pragma once
#include "ClassDesc.h"
#include "ParamBlock2.h"

class Interface;

// Completes an automatic rollout: receives the rollout's window messages
// (WM_INITDIALOG, WM_COMMAND, CC_SPINNER_CHANGE, WM_DRAWITEM, WM_DESTROY)
// after the parameter map has handled the parameters' own controls, and
// answers whether it handled the message.
class HOST_API ParamMap2UserDlgProc {
public:
    virtual ~ParamMap2UserDlgProc() = default;
    virtual INT_PTR DlgProc(TimeValue t, class IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam,
                            LPARAM lParam) = 0;
    // Called when the map lets go of the procedure.
    virtual void DeleteThis() {}
    virtual void Update(TimeValue) {}
};

// A rollout built from a parameter block's descriptor: one control (or
// control group) per parameter with a control kind, addressed by its dialog
// control IDs, showing the block's value and writing changes through to it.
class HOST_API IParamMap2 {
public:
    virtual ~IParamMap2() = default;
    virtual IParamBlock2* GetParamBlock() = 0;
    virtual HWND GetHWnd() = 0;
    virtual MapID GetMapID() = 0;
    // Shows the block's values again (all, or one parameter's).
    virtual void Invalidate(ParamID id = -1, int tabIndex = -1) = 0;
    virtual void Enable(ParamID id, BOOL onOff, int tabIndex = -1) = 0;
    virtual void SetText(ParamID id, const TCHAR* text, int tabIndex = -1) = 0;
    virtual void SetUserDlgProc(ParamMap2UserDlgProc* proc) = 0;
    virtual ParamMap2UserDlgProc* GetUserDlgProc() = 0;
};

// A rollout in the command panel for a block (as ClassDesc2::BeginEditParams
// makes them), and its removal.
HOST_API IParamMap2* CreateCPParamMap2(MapID mapID, IParamBlock2* pb, Interface* ip, HINSTANCE hInst, int dialogID,
                                       const TCHAR* title, DWORD flags, ParamMap2UserDlgProc* dlgProc = nullptr,
                                       int category = ROLLUP_CAT_STANDARD);
HOST_API void DestroyCPParamMap2(IParamMap2* map);
