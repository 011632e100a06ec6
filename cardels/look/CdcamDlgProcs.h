#pragma once
#include "shared/host/ParamMap2.h"

class Cdcam;

// The general rollup's procedure: the Viz workaround's "Apply" button,
// which acts on the whole scene rather than on one modifier.
class CdcamDlgProcGen : public ParamMap2UserDlgProc {
public:
    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DeleteThis() override { delete this; }
};

// The shadow rollup's procedure: "Clear" forgets the picked light.
class CdcamDlgProcShadow : public ParamMap2UserDlgProc {
public:
    explicit CdcamDlgProcShadow(Cdcam* look) : look_(look) {}
    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DeleteThis() override { delete this; }

private:
    Cdcam* look_;
};
