#pragma once
#include "shared/host/ParamBlock2.h"

// The Umbrex shadow type's parameter block and references. The numbers are
// stored in scene files: they never change.

enum UmbrexBlock : BlockID { kUmbrexParams = 0 };

enum UmbrexRef : int {
    kRefParams = 0,  // the block `params`
    kRefMap = 1,     // the custom map (`map`)
    // 2 to 18 are always empty; the type reports 19 references, as the
    // scenes it was saved in hold.
    kUmbrexNumRefs = 19,
};

enum UmbrexParam : ParamID {
    pb_typemap = 0,
    pb_map = 1,
    pb_disablecache = 2,
    pb_bias = 3,
    pb_size = 4,
    pb_sample = 5,
    pb_absolute = 6,
    pb_disablexc = 7,
};

// Where the cards' opacity comes from (`typemap`).
enum UmbrexImageMode : int {
    kImageOpaque = 0,        // every card opaque, no horizontal cards
    kImageFromMaterial = 1,  // the opacity maps of the items' materials
    kImageCustom = 2,        // the custom map for every card
};

extern ParamBlockDesc2 umbrexParamsDesc;
