#pragma once
#include "shared/host/ParamBlock2.h"

// The camera utility's parameter block, its reference and parameter IDs.
// They never change.
enum ArbcamBlock : BlockID { kArbcmParams = 0 };
enum ArbcamRef : int { kRefArbcmParams = 0 };

enum ArbcamParam : ParamID {
    pb_camera = 0,       // the camera every Arbora object gets
    pb_camlimit = 1,     // and, when the box in front of each is ticked, these values
    pb_camlook = 2,
    pb_camwidth = 3,
    pb_camfar = 4,
    pb_updcamlimit = 5,  // the "-->" boxes
    pb_updcamlook = 6,
    pb_updcamwidth = 7,
    pb_updcamfar = 8,
};

extern ParamBlockDesc2 arbcmParamsDesc;
