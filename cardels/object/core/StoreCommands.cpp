#include "StoreCommands.h"

void StoreRandomValues(CardelStore& store) {
    for (TCardel& c : store) {
        c.width = c.effWidth;
        c.height = c.effHeight;
        c.matID = c.effMatID + 1;
        c.rotation = c.effAngle;
    }
}

void StoreAutosizeValues(CardelStore& store) {
    for (TCardel& c : store) {
        c.width = c.effWidth;
        c.height = c.effHeight;
    }
}

void ReseedAll(CardelStore& store, CardelRandom& rng) {
    for (TCardel& c : store) c.seed = float(rng.next());
}
