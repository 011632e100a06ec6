#pragma once
#include "shared/host/ParamBlock2.h"

// The Cardels Material's parameter block and references. The numbers are
// stored in scene files and read by the Cardels object (width and height
// for AutoSize): they never change.

enum CMatBlock : BlockID { kCMatParams = 0 };

enum CMatRef : int {
    kRefBaseMtl = 0,   // `material1`
    kRefParams = 1,    // the block `params`
    kRefVShadowMap = 2,  // `vshadowmap`
    kRefHShadowMap = 3,  // `hshadowmap`
    // 4 to 8 hold the ray renderer's shaders while it renders (the
    // phenomenon, two shader lists, the texture and the shadow shader).
    kRefFirstShader = 4,
    kRefLastShader = 8,
    kRefSBase = 9,  // a second sub-material slot, carried and saved
    kCMatNumRefs = 10,
};

enum CMatParam : ParamID {
    pb_material1 = 0,
    pb_width = 1,
    pb_height = 2,
    // 3 is not used
    pb_vshadowmap = 4,
    pb_hshadowmap = 5,
    pb_illumination = 6,
    pb_illumself = 7,
};

extern ParamBlockDesc2 cmatParamsDesc;
