#pragma once
#include "shared/CardelRandom.h"

// The module-wide generator, owned by the calling thread (all drawing happens
// on the host's main thread).
CardelRandom& moduleRandom();
