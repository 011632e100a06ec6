#pragma once
#include "shared/CardelsParamIds.h"
#include "shared/host/ParamBlock2.h"

// The Cardels object's three parameter blocks; their IDs, references and
// parameter IDs are in shared/CardelsParamIds.h.
extern ParamBlockDesc2 genParamsDesc;
extern ParamBlockDesc2 transformParamsDesc;
extern ParamBlockDesc2 toolsParamsDesc;
