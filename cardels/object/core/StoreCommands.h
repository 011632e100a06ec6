#pragma once
#include "CardelStore.h"
#include "shared/CardelRandom.h"

// The store's part of the rollout commands. They act on the derived values of
// the last build, so they store what the viewport shows; the confirmations
// and the parameter switches that follow are the object's.

// Store Values: the random size, material and angle become the stored ones.
void storeRandomValues(CardelStore& store);

// Store (autosize): the built size, random scale included, becomes the stored one.
void storeAutosizeValues(CardelStore& store);

// Re-Seed All: every cardel, in index order, takes the generator's next value.
void reseedAll(CardelStore& store, CardelRandom& rng);
