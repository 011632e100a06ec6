#pragma once
#include "shared/host/ParamMap2.h"

class TCardels;

// The general rollout's procedure: the "Create Cardels" button and the
// selection spinners (Width, Height, Material ID), which are no parameters.
class TCardelsDlgProcGen : public ParamMap2UserDlgProc {
public:
    explicit TCardelsDlgProcGen(TCardels* obj) : obj_(obj) {}
    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DeleteThis() override { delete this; }

private:
    TCardels* obj_;
};

// The enabling rules of the general rollout at a sub-object level, or in
// the creating state of the host's creation callback: "Create Cardels" at
// level 1 and never while creating; the selection spinners at level 1 and
// while creating; the convert buttons at level 1 with a cardel selected and
// at least two in all. Nothing happens while the rollout is closed.
void UpdateGeneralRollout(TCardels* obj, int level, bool creating);
// Presses the "Create Cardels" button in or releases it.
void CheckCreateButton(TCardels* obj, bool on);
