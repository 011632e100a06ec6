#pragma once
#include "host/Animatable.h"

// The Cardels object's parameter blocks, references and parameter IDs. The
// numbers are stored in scene files and used by scripts, by the object and
// by the libraries that fill one without linking its code (the Arbora
// converter writes its blocks by number): they never change. They are not
// in the order of the rollouts.

// Block IDs; a block's index is its ID.
enum TCardelsBlock : BlockID { kGenParams = 0, kTransformParams = 1, kToolsParams = 2, kNumBlocks = 3 };

enum TCardelsRef : int {
    kRefEmpty = 0,  // always empty
    kRefGenParams = 1,
    kRefTransformParams = 2,
    kRefAutoMat = 3,  // the autosize material (`automat`)
    kRefToolsParams = 4,
    kRefPath = 5,  // the path node (`path`)
    kNumRefs = 6,
};

// genParams
enum TCardelsGenParam : ParamID {
    pb_cardels = 0,
    pb_pvoffset = 1,
    pb_tesselate = 2,
    pb_autosize = 3,
    pb_autoscale = 4,
    pb_automat = 5,
};

// transformParams
enum TCardelsTransformParam : ParamID {
    pb_rotate_apply = 0,
    pb_rotmax = 1,
    pb_rotmin = 2,
    pb_scale_apply = 3,
    pb_scalexmax = 4,
    pb_scalexmin = 5,
    pb_scalezmax = 6,
    pb_scalezmin = 7,
    pb_scalelock = 8,
    pb_material_apply = 9,
    pb_matn2 = 10,
    pb_seed = 11,
    pb_matn1 = 12,
    pb_mattype = 13,
    pb_matpid1 = 14,  // matpid k is 14 + 2(k-1), its weight matprob k the ID after it
    pb_matprob1 = 15,
    pb_tintcolor1 = 26,
    pb_tintcolor2 = 27,
    pb_tintmin = 28,
    pb_tintmax = 29,
    pb_mirror = 30,
};
// Custom material k (1..6): its ID and, right after it, its weight.
constexpr ParamID MatPidID(int k) { return ParamID(pb_matpid1 + 2 * (k - 1)); }
constexpr ParamID MatProbID(int k) { return ParamID(pb_matprob1 + 2 * (k - 1)); }

// toolsParams
enum TCardelsToolsParam : ParamID {
    pb_path = 0,
    pb_spacing = 1,
    pb_pathdist = 2,
};
