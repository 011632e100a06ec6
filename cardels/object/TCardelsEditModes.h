#pragma once
#include "CreatePlaneMode.h"
#include "TCardelsPicking.h"
#include "shared/host/CommandMode.h"
#include "shared/host/Interface.h"

class TCardels;

// The command modes of an object whose parameters are open: the host's six
// transform modes for its cardels, its own creation mode and the attach
// pick mode. They are made
// in BeginEditParams and deleted in EndEditParams, after the host has taken
// them off its stack.
struct TCardelsEditModes {
    TCardelsEditModes(TCardels* obj, IObjParam* ip)
        : move(obj, ip), rotate(obj, ip), nuscale(obj, ip), uscale(obj, ip), squash(obj, ip), select(obj, ip),
          createPlane(obj, ip), attach(obj) {}
    XFormModes Transforms() { return XFormModes(&move, &rotate, &nuscale, &uscale, &squash, &select); }
    void LeaveStack(IObjParam* ip) {
        for (CommandMode* m : std::initializer_list<CommandMode*>{&createPlane, &move, &rotate, &nuscale, &uscale,
                                                                  &squash, &select})
            ip->DeleteMode(m);
    }

    MoveModBoxCMode move;
    RotateModBoxCMode rotate;
    NUScaleModBoxCMode nuscale;
    UScaleModBoxCMode uscale;
    SquashModBoxCMode squash;
    SelectModBoxCMode select;
    CreatePlaneMode createPlane;
    AttachPickMode attach;  // the host's pick mode, not on the command stack
};
