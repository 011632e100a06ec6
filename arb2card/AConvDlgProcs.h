#pragma once
#include "shared/host/ParamMap2.h"

// The Parameters rollup's procedure: "Convert" converts at the time the
// rollup is shown at.
class AConvDlgProc : public ParamMap2UserDlgProc {
public:
    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DeleteThis() override { delete this; }
};

// The About rollup's procedure: it keeps the host interface when it opens
// and passes the mouse on to the panel, so that dragging it scrolls.
INT_PTR AConvAboutProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
