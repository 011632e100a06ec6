#pragma once
#include "cardels/object/core/CardelAttributes.h"
#include "shared/host/Interval.h"
#include <vector>

class Mtl;

// The sizes an autosize material offers at t: one slot per sub-material of a
// multi/sub-object material, a slot with a size for each Cardels Material
// among them; a Cardels Material assigned directly gives one slot; any
// other material, or none, gives none. A Cardels Material's width and
// height are its parameters 1 and 2, read through its parameter block,
// narrowing `valid`.
std::vector<AutoSizeSlot> AutoSizeSlots(Mtl* mtl, TimeValue t, Interval& valid);
