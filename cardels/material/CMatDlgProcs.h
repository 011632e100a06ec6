#pragma once
#include "shared/host/ParamMap2.h"

// The rollout's procedure: completes the About group's title with the
// library's version when the rollout opens. One serves every material.
class CMatAboutProc : public ParamMap2UserDlgProc {
public:
    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
};

extern CMatAboutProc cmatAboutProc;
