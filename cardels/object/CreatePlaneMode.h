#pragma once
#include "shared/host/CommandMode.h"

class TCardels;

// Brings the dependents of the object being edited to the foreground when
// the creation mode starts.
class ChangeFGObject : public ChangeForegroundCallback {
public:
    explicit ChangeFGObject(TCardels* obj) : obj_(obj) {}
    BOOL IsValid() override { return valid_; }
    void Invalidate() override { valid_ = false; }
    void Validate() override { valid_ = true; }
    void callback(TimeValue t, IScene* scene) override;

private:
    TCardels* obj_;
    bool valid_ = false;
};

// Every click of the creation mode adds one cardel where the user clicked
// (on the construction plane, snapped) to the object being edited, selects
// it alone and makes one undo step of it; a right click ends the mode.
class CreatePlaneMouseProc : public MouseCallBack {
public:
    CreatePlaneMouseProc(TCardels* obj, IObjParam* ip) : obj_(obj), ip_(ip) {}
    int proc(HWND hwnd, int msg, int point, int flags, IPoint2 m) override;

private:
    void AddCardel(ViewExp* vpt, IPoint2 m);

    TCardels* obj_;
    IObjParam* ip_;
};

// The object's own creation mode, entered and left with the "Create
// Cardels" button, which it keeps pressed in while it is current.
class CreatePlaneMode : public CommandMode {
public:
    static constexpr int kID = 0x10000;
    CreatePlaneMode(TCardels* obj, IObjParam* ip) : obj_(obj), proc_(obj, ip), fgProc_(obj) {}
    int Class() override { return CREATE_COMMAND; }
    int ID() override { return kID; }
    MouseCallBack* MouseProc(int* numPoints) override {
        *numPoints = 1;
        return &proc_;
    }
    ChangeForegroundCallback* ChangeFGProc() override { return &fgProc_; }
    BOOL ChangeFG(CommandMode* oldMode) override { return oldMode->ChangeFGProc() != &fgProc_; }
    void EnterMode() override;
    void ExitMode() override;

private:
    TCardels* obj_;
    CreatePlaneMouseProc proc_;
    ChangeFGObject fgProc_;
};
