#pragma once
#include "IPoint2.h"
#include "Matrix3.h"
#include "TimeValue.h"
#include "WinTypes.h"
#include <memory>

class BaseObject;
class Interface;
class IScene;
class ViewExp;
using IObjParam = Interface;

// Mouse messages to mouse procedures. A mode's cycle collects its points:
// MOUSE_POINT when a button goes down (and, in a mode of more than one point,
// when it comes up again), MOUSE_MOVE while it is held (point: the number of
// the point being placed), MOUSE_FREEMOVE while no button is held, MOUSE_ABORT
// when the user cancels a cycle (a right click or Escape during it), and
// MOUSE_PROPCLICK for a right click outside a cycle.
constexpr int MOUSE_ABORT = 0;
constexpr int MOUSE_IDLE = 1;
constexpr int MOUSE_POINT = 2;
constexpr int MOUSE_MOVE = 3;
constexpr int MOUSE_DBLCLICK = 4;
constexpr int MOUSE_INIT = 5;
constexpr int MOUSE_UNINIT = 6;
constexpr int MOUSE_FREEMOVE = 7;
constexpr int MOUSE_KEYBOARD = 8;
constexpr int MOUSE_PROPCLICK = 9;

// Keys and buttons held (the flags of a message).
constexpr int MOUSE_SHIFT = 1 << 0;
constexpr int MOUSE_CTRL = 1 << 1;
constexpr int MOUSE_ALT = 1 << 2;
constexpr int MOUSE_LBUTTON = 1 << 3;
constexpr int MOUSE_MBUTTON = 1 << 4;
constexpr int MOUSE_RBUTTON = 1 << 5;

// What a command mode does with the mouse. hwnd is the viewport's window
// (Interface::GetViewport finds its view). Answering FALSE ends the cycle.
class HOST_API MouseCallBack {
public:
    virtual ~MouseCallBack() = default;
    virtual int proc(HWND hwnd, int msg, int point, int flags, IPoint2 m) = 0;
};

// What an object does while the user creates it with the mouse: the host
// makes the node at the first point and places it with mat (relative to
// the construction plane) after every call.
constexpr int CREATE_CONTINUE = 1;
constexpr int CREATE_STOP = 0;
constexpr int CREATE_ABORT = -1;
class HOST_API CreateMouseCallBack {
public:
    virtual ~CreateMouseCallBack() = default;
    virtual int proc(ViewExp* vpt, int msg, int point, int flags, IPoint2 m, Matrix3& mat) = 0;
};

// Brings what a mode works on to the foreground when the mode starts.
class HOST_API ChangeForegroundCallback {
public:
    virtual ~ChangeForegroundCallback() = default;
    virtual BOOL IsValid() = 0;
    virtual void Invalidate() = 0;
    virtual void Validate() = 0;
    virtual void callback(TimeValue t, IScene* scene) = 0;
};

// Command classes (what kind of work a mode does).
constexpr int VIEWPORT_COMMAND = 1;
constexpr int MOVE_COMMAND = 2;
constexpr int ROTATE_COMMAND = 3;
constexpr int SCALE_COMMAND = 4;
constexpr int USCALE_COMMAND = 5;
constexpr int SQUASH_COMMAND = 6;
constexpr int SELECT_COMMAND = 7;
constexpr int HIERARCHY_COMMAND = 8;
constexpr int CREATE_COMMAND = 9;
constexpr int MODIFY_COMMAND = 10;
constexpr int PICK_COMMAND = 17;

// The host's standard modes (SetStdCommandMode).
constexpr int CID_OBJMOVE = 1;
constexpr int CID_OBJROTATE = 2;
constexpr int CID_OBJSCALE = 3;   // non-uniform
constexpr int CID_OBJUSCALE = 4;
constexpr int CID_OBJSQUASH = 5;
constexpr int CID_OBJSELECT = 6;
// IDs of the modes the host makes for objects' sub-objects.
constexpr int CID_SUBOBJMOVE = 0x100;
constexpr int CID_SUBOBJROTATE = 0x101;
constexpr int CID_SUBOBJSCALE = 0x102;
constexpr int CID_SUBOBJUSCALE = 0x103;
constexpr int CID_SUBOBJSQUASH = 0x104;
constexpr int CID_SUBOBJSELECT = 0x105;

// A mode of the viewports: the host keeps a stack of them and sends the
// mouse to the top one. EnterMode and ExitMode bracket its time on top.
class HOST_API CommandMode {
public:
    virtual ~CommandMode() = default;
    virtual int Class() = 0;
    virtual int ID() = 0;
    // The mouse procedure, and in *numPoints how many points a cycle takes.
    virtual MouseCallBack* MouseProc(int* numPoints) = 0;
    virtual ChangeForegroundCallback* ChangeFGProc() = 0;
    // Whether taking over from oldMode changes what is in the foreground
    // (the host then calls ChangeFGProc()->callback).
    virtual BOOL ChangeFG(CommandMode* oldMode) = 0;
    virtual void EnterMode() = 0;
    virtual void ExitMode() = 0;
};

// The six transform modes an object hands the host for its sub-objects
// (ActivateSubobjSel): move, rotate, non-uniform scale, uniform scale,
// squash and select.
class XFormModes {
public:
    XFormModes() = default;
    XFormModes(CommandMode* m, CommandMode* r, CommandMode* s, CommandMode* us, CommandMode* sq, CommandMode* sel)
        : move(m), rotate(r), scale(s), uscale(us), squash(sq), select(sel) {}
    CommandMode* move = nullptr;
    CommandMode* rotate = nullptr;
    CommandMode* scale = nullptr;
    CommandMode* uscale = nullptr;
    CommandMode* squash = nullptr;
    CommandMode* select = nullptr;
};

// The host's transform modes for the sub-objects of an object being edited:
// a click picks sub-objects with the object's HitTest and
// SelectSubComponent (Ctrl adds, Alt removes, a drag over empty space picks
// with a box), a drag on the selection moves, turns or resizes it through
// the object's Move, Rotate and Scale (Shift clones it first with
// CloneSelSubComponents), one undo step a drag. The object makes them in
// BeginEditParams and deletes them in EndEditParams, after
// Interface::DeleteMode.
class HOST_API TransformModBoxCMode : public CommandMode {
public:
    ~TransformModBoxCMode() override;
    int Class() override { return class_; }
    int ID() override { return id_; }
    MouseCallBack* MouseProc(int* numPoints) override;
    ChangeForegroundCallback* ChangeFGProc() override { return nullptr; }
    BOOL ChangeFG(CommandMode*) override { return FALSE; }
    void EnterMode() override;
    void ExitMode() override;

protected:
    TransformModBoxCMode(BaseObject* obj, IObjParam* ip, int commandClass, int id);

private:
    int class_, id_;
    std::unique_ptr<MouseCallBack> proc_;
};

class HOST_API MoveModBoxCMode : public TransformModBoxCMode {
public:
    MoveModBoxCMode(BaseObject* obj, IObjParam* ip) : TransformModBoxCMode(obj, ip, MOVE_COMMAND, CID_SUBOBJMOVE) {}
};
class HOST_API RotateModBoxCMode : public TransformModBoxCMode {
public:
    RotateModBoxCMode(BaseObject* obj, IObjParam* ip)
        : TransformModBoxCMode(obj, ip, ROTATE_COMMAND, CID_SUBOBJROTATE) {}
};
class HOST_API NUScaleModBoxCMode : public TransformModBoxCMode {
public:
    NUScaleModBoxCMode(BaseObject* obj, IObjParam* ip)
        : TransformModBoxCMode(obj, ip, SCALE_COMMAND, CID_SUBOBJSCALE) {}
};
class HOST_API UScaleModBoxCMode : public TransformModBoxCMode {
public:
    UScaleModBoxCMode(BaseObject* obj, IObjParam* ip)
        : TransformModBoxCMode(obj, ip, USCALE_COMMAND, CID_SUBOBJUSCALE) {}
};
class HOST_API SquashModBoxCMode : public TransformModBoxCMode {
public:
    SquashModBoxCMode(BaseObject* obj, IObjParam* ip)
        : TransformModBoxCMode(obj, ip, SQUASH_COMMAND, CID_SUBOBJSQUASH) {}
};
class HOST_API SelectModBoxCMode : public TransformModBoxCMode {
public:
    SelectModBoxCMode(BaseObject* obj, IObjParam* ip)
        : TransformModBoxCMode(obj, ip, SELECT_COMMAND, CID_SUBOBJSELECT) {}
};

// Who hears the Delete key (Interface::RegisterDeleteUser): an object at a
// sub-object level deletes its selected sub-objects.
class HOST_API EventUser {
public:
    virtual ~EventUser() = default;
    virtual void Notify() = 0;
};

// System cursors (Interface::GetSysCursor).
constexpr int SYSCUR_MOVE = 1;
constexpr int SYSCUR_ROTATE = 2;
constexpr int SYSCUR_USCALE = 3;
constexpr int SYSCUR_NUSCALE = 4;
constexpr int SYSCUR_SQUASH = 5;
constexpr int SYSCUR_SELECT = 6;
constexpr int SYSCUR_DEFARROW = 7;
