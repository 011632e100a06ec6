/*
 * Overwrites stored fields of each cardel from its derived ones, or gives it a new seed, in store
 * order.
 */
#include "StoreCommands.h"

void storeRandomValues(CardelStore& store) {
    for (TCardel& c : store) {
        c.width = c.effWidth;
        c.height = c.effHeight;
        // The stored ID is one above the derived one: effMatID 0 is stored as 1.
        c.matID = c.effMatID + 1;
        c.rotation = c.effAngle;
    }
}

void storeAutosizeValues(CardelStore& store) {
    for (TCardel& c : store) {
        c.width = c.effWidth;
        c.height = c.effHeight;
    }
}

void reseedAll(CardelStore& store, CardelRandom& rng) {
    for (TCardel& c : store) c.seed = float(rng.next());
}
