#pragma once
#include "shared/host/ParamBlock2.h"

// The Look modifier's parameter blocks, references and parameter IDs. They
// are stored in scene files and used by scripts: they never change.

// Block IDs; a block's index is its ID.
enum CdcamBlock : BlockID { kCdcamGenParams = 0, kCdcamShadowParams = 1, kCdcamNumBlocks = 2 };

enum CdcamRef : int {
    kRefCdcamGen = 0,
    kRefCamera = 1,  // the node the cardels face (`camera`)
    kRefLight = 2,   // the light the shadow parts turn to (`light`)
    kRefCdcamShadow = 3,
    kCdcamNumRefs = 4,
};

// genparams
enum CdcamGenParam : ParamID {
    pb_camera = 0,
    pb_camlimit = 1,
    pb_camwidth = 2,
    pb_camfar = 3,
    pb_camauto = 4,
    pb_camonlyrend = 5,
    pb_cambho = 6,
};

// shadowparams
enum CdcamShadowParam : ParamID {
    pb_vshadow = 0,
    pb_hshadow = 1,
    pb_hsoffset = 2,
    pb_hsscale = 3,
    pb_light = 4,
    pb_hscardels = 5,
};

extern ParamBlockDesc2 cdcamGenParamsDesc;
extern ParamBlockDesc2 cdcamShadowParamsDesc;
