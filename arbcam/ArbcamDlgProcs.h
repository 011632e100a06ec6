#pragma once
#include "shared/host/ParamMap2.h"

// The rollup's procedure: "Update" writes the camera into every Arbora
// object of the scene.
class ArbcamDlgProc : public ParamMap2UserDlgProc {
public:
    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DeleteThis() override { delete this; }
};
