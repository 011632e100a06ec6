#pragma once
#include "shared/host/ParamBlock2.h"

// The Surf modifier's parameter block, references and parameter IDs. They
// are stored in scene files and used by scripts: they never change.

enum CdsurfRef : int { kCdsurfRefParams = 0, kCdsurfRefSurface = 1, kCdsurfNumRefs = 2 };
enum CdsurfBlock : BlockID { kCdsurfParams = 0 };

// params
enum CdsurfParam : ParamID {
    pb_surface = 0,   // the surface node, held in reference 1
    pb_surfanim = 1,  // follow the surface's animation
    pb_surfanir = 2,  // ... only while rendering
};

extern ParamBlockDesc2 cdsurfParamsDesc;
