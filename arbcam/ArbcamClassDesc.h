#pragma once
#include "shared/host/UtilityClassDesc.h"

// The camera utility's class: a public utility under the suite's category
// whose Create answers the one process-wide utility.
extern UtilityClassDesc arbcamDesc;
