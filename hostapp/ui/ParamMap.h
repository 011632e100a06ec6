#pragma once
#include "PanelWindows.h"

namespace host::panel {
// A rollup that shows a parameter block: each parameter with a control in
// the block's descriptor finds its dialog item by ID and shows the block's
// value; the user dialog procedure, if any, hears the rollup's messages.
class ParamMapImpl : public IParamMap2 {
public:
    ParamMapImpl(MapID id, IParamBlock2* pb, Rollup* r, ParamMap2UserDlgProc* proc);
    ~ParamMapImpl() override;
    // False once the block is gone (its rollup may outlive it).
    bool BlockAlive() const;

    IParamBlock2* GetParamBlock() override { return pb_; }
    HWND GetHWnd() override { return ToHandle(rollup_); }
    MapID GetMapID() override { return id_; }
    void Invalidate(ParamID id = -1, int = -1) override;
    void Enable(ParamID id, BOOL on, int) override;
    void SetText(ParamID id, const TCHAR* t, int) override;
    void SetUserDlgProc(ParamMap2UserDlgProc* proc) override;
    ParamMap2UserDlgProc* GetUserDlgProc() override { return proc_; }
    // Closes the user dialog procedure (WM_DESTROY) before the rollup goes.
    void Detach();
    LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);
    // Shows the block's value in a control.
    void Show(PanelControl& c);

private:
    void Bind();

    MapID id_;
    IParamBlock2* pb_;
    uint64_t pbSerial_;
    Rollup* rollup_;
    ParamMap2UserDlgProc* proc_;
};
}  // namespace host::panel
