#pragma once
#include "shared/host/UtilityClassDesc.h"

// The converter's class: a public utility under the suite's category whose
// Create answers the one process-wide converter.
extern UtilityClassDesc aconvDesc;
