#pragma once
#include "shared/host/HitByName.h"
#include "shared/host/PickMode.h"

class TCardels;

// Whether a node may be attached to obj: it does not depend on obj (so not
// obj's own node) and its base object is a Cardels object.
bool CanAttach(TCardels* obj, INode* node);

// Attach "Single": every click on a Cardels object's node in a view
// attaches it; the mode stays until a right click, and keeps the button
// pressed in while it lasts.
class AttachPickMode : public PickModeCallback, public PickNodeCallback {
public:
    explicit AttachPickMode(TCardels* obj) : obj_(obj) {}
    BOOL HitTest(IObjParam* ip, HWND hWnd, ViewExp* vpt, IPoint2 m, int flags) override;
    BOOL Pick(IObjParam* ip, ViewExp* vpt) override;
    BOOL RightClick(IObjParam*, ViewExp*) override { return TRUE; }
    void EnterMode(IObjParam* ip) override;
    void ExitMode(IObjParam* ip) override;
    PickNodeCallback* GetFilter() override { return this; }
    BOOL Filter(INode* node) override;
    bool Active() const { return active_; }

private:
    TCardels* obj_;
    bool active_ = false;
};

// Attach "Multiple": the Cardels objects chosen by name are attached.
class AttachHitByName : public HitByNameDlgCallback {
public:
    explicit AttachHitByName(TCardels* obj) : obj_(obj) {}
    const TCHAR* dialogTitle() override;
    const TCHAR* buttonText() override;
    int filter(INode* node) override;
    void proc(INodeTab& nodes) override;

private:
    TCardels* obj_;
};

// "Select Objects" of "In Objects Positions": a cardel at the pivot of
// every node chosen by name (any node that does not depend on the object).
class SelRefHitByName : public HitByNameDlgCallback {
public:
    explicit SelRefHitByName(TCardels* obj) : obj_(obj) {}
    const TCHAR* dialogTitle() override;
    const TCHAR* buttonText() override;
    int filter(INode* node) override;
    void proc(INodeTab& nodes) override;

private:
    TCardels* obj_;
};
