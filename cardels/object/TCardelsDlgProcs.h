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

// The randomness rollout's procedure: "Store Values", "Re-Seed All" and the
// tint gradient preview drawn between the two tint colours.
class TCardelsDlgProcTransform : public ParamMap2UserDlgProc {
public:
    explicit TCardelsDlgProcTransform(TCardels* obj) : obj_(obj) {}
    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DeleteThis() override { delete this; }

private:
    TCardels* obj_;
};

// The creation tools rollout's procedure: "Apply" lays cardels along the
// path, "Select Objects" at the positions of chosen nodes.
class TCardelsDlgProcTools : public ParamMap2UserDlgProc {
public:
    explicit TCardelsDlgProcTools(TCardels* obj) : obj_(obj) {}
    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DeleteThis() override { delete this; }

private:
    TCardels* obj_;
};

// Enables a button (custom or not) of a rollout.
void EnableControl(HWND rollup, int id, bool on);

// The enabling rules of the general rollout at a sub-object level, or in
// the creating state of the host's creation callback: "Create Cardels" at
// level 1 and never while creating; the selection spinners at level 1 and
// while creating; the convert buttons at level 1 with a cardel selected and
// at least two in all. Nothing happens while the rollout is closed.
void UpdateGeneralRollout(TCardels* obj, int level, bool creating);
// Presses the "Create Cardels" button in or releases it.
void CheckCreateButton(TCardels* obj, bool on);
