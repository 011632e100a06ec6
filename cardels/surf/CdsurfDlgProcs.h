#pragma once
#include "shared/host/ParamMap2.h"

class Cdsurf;

// The rollout's own button: "Update" analyses the surface again.
class CdsurfDlgProc : public ParamMap2UserDlgProc {
public:
    explicit CdsurfDlgProc(Cdsurf* mod) : mod_(mod) {}
    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DeleteThis() override { delete this; }

private:
    Cdsurf* mod_;
};
