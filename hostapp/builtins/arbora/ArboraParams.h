#pragma once
#include "hostapp/builtins/SingleBlock.h"
#include "shared/host/ArboraObject.h"
#include "shared/host/ParamBlock2.h"

// The Arbora object's five parameter blocks. The numbers the suite reads
// and writes are those of shared/host/ArboraObject.h; the others, the
// object's own, are set here. All are stored in scene files: they never
// change.
namespace host::arbora {
// A block's reference is its block ID.
constexpr int kNumRefs = 5;

// The main block's own parameters.
enum MainOwnParam : ParamID {
    kCount = 3,         // int: how many trees are scattered
    kAreaWidth = 4,     // float: the scattered rectangle, centred on the pivot
    kAreaLength = 5,
    kScatterSeed = 7,   // int: where the trees stand
    kAutoMat = 10,      // material: the autosize material
    kNames = 11,        // strings: the species names
};
// The camera block's own parameter.
enum CameraOwnParam : ParamID {
    kCamBackOffset = 4,  // float: how far behind the camera its view's apex lies
};
// The shadow block's own parameter.
enum ShadowOwnParam : ParamID {
    kShadingOff = 1,     // switch: no tint and no shadow-card handling in the Cardels Material
};

// The species names a new object starts with.
inline constexpr const char* kDefaultNames[] = {"Conifer", "Broadleaf", "Other"};

// The class descriptor of the host's built-in Arbora class.
BuiltinClassDesc& ArboraDesc();

extern ParamBlockDesc2 mainParams;
extern ParamBlockDesc2 cameraParams;
extern ParamBlockDesc2 transformParams;
extern ParamBlockDesc2 materialParams;
extern ParamBlockDesc2 shadowParams;
}  // namespace host::arbora
