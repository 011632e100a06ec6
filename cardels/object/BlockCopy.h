#pragma once
#include "shared/host/ParamBlock2.h"

// Copies every value of one block into another block of the same
// description: plain values as they are at t, animated ones key by key;
// objects (materials, maps, nodes) are shared, not copied.
void CopyBlockValues(IParamBlock2* from, IParamBlock2* to, TimeValue t);
