#pragma once
#include "ClassId.h"
#include "Interval.h"
#include "WinTypes.h"

class BaseInterface;
class Interface;
class IParamBlock2;
class IKeyControl;
using IObjParam = Interface;
using BlockID = short;
using ParamID = short;

// Flags every animatable carries (TestAFlag / SetAFlag / ClearAFlag).
constexpr DWORD A_OBJ_CREATING = 0x00000020;     // the object is being created interactively
constexpr DWORD A_HELD = 0x00001000;             // an undo record of this drag is already held
constexpr DWORD A_MOD_BEING_EDITED = 0x00010000; // the modifier is open in the command panel
constexpr DWORD A_OBJ_BEING_EDITED = 0x00020000; // the object is open in the command panel
constexpr DWORD A_LOCK_TARGET = 0x00040000;      // not deleted when its last reference goes
constexpr DWORD A_WORK1 = 0x00100000;            // free for an algorithm's own marking

// Flags of BeginEditParams / EndEditParams.
constexpr ULONG BEGIN_EDIT_CREATE = 1;
constexpr ULONG BEGIN_EDIT_MOTION = 2;
constexpr ULONG END_EDIT_REMOVEUI = 1;

// Flags of RenderBegin.
constexpr ULONG RENDERBEGIN_IN_MEDIT = 1;

// The root of every host class: identity, sub-animatables for the track
// view, parameter blocks, editing in the command panel and interfaces.
// Every animatable is known to the host from construction to destruction,
// so scripts holding one can tell when it has gone.
class HOST_API Animatable {
public:
    Animatable();
    virtual ~Animatable();
    Animatable(const Animatable&) = delete;
    Animatable& operator=(const Animatable&) = delete;

    virtual void DeleteThis() { delete this; }

    virtual Class_ID ClassID() { return Class_ID(0, 0); }
    virtual SClass_ID SuperClassID() = 0;
    virtual void GetClassName(MSTR& s) { s.clear(); }

    // Sub-animatables (the track view's children).
    virtual int NumSubs() { return 0; }
    virtual Animatable* SubAnim(int) { return nullptr; }
    virtual MSTR SubAnimName(int) { return MSTR(); }
    virtual int SubNumToRefNum(int) { return -1; }

    // Interfaces by ID (function publishing, mixins) and by number.
    virtual BaseInterface* GetInterface(Interface_ID) { return nullptr; }
    virtual void* GetInterface(ULONG) { return nullptr; }

    // Editing in the command panel.
    virtual void BeginEditParams(IObjParam*, ULONG /*flags*/, Animatable* /*prev*/) {}
    virtual void EndEditParams(IObjParam*, ULONG /*flags*/, Animatable* /*next*/) {}

    // Parameter blocks (version 2).
    virtual int NumParamBlocks() { return 0; }
    virtual IParamBlock2* GetParamBlock(int) { return nullptr; }
    virtual IParamBlock2* GetParamBlockByID(BlockID) { return nullptr; }

    // Rendering brackets and cache release.
    virtual int RenderBegin(TimeValue, ULONG /*flags*/ = 0) { return 0; }
    virtual int RenderEnd(TimeValue) { return 0; }
    virtual void FreeCaches() {}

    void SetAFlag(DWORD f) { aflag_ |= f; }
    void ClearAFlag(DWORD f) { aflag_ &= ~f; }
    bool TestAFlag(DWORD f) const { return (aflag_ & f) != 0; }

    // A number unique to this animatable for the life of the process.
    uint64_t HostSerial() const { return serial_; }

private:
    DWORD aflag_ = 0;
    uint64_t serial_;
};

// The base of every interface an animatable hands out by ID.
class HOST_API BaseInterface {
public:
    virtual ~BaseInterface() = default;
    virtual Interface_ID GetID() { return Interface_ID(0, 0); }
};
