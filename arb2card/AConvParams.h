#pragma once
#include "shared/host/ParamBlock2.h"

// The converter's parameter block, its reference and parameter IDs. They
// never change.
enum AConvBlock : BlockID { kAConvParams = 0 };
enum AConvRef : int { kRefAConvParams = 0 };

enum AConvParam : ParamID {
    pb_arbora = 0,    // the Arbora node to convert
    pb_camlimit = 1,  // ignore the Arbora object's own camera limit
    pb_delete = 2,    // delete the Arbora node once converted
};

extern ParamBlockDesc2 aconvParamsDesc;
