/*
 * Ties the undo record and the final refresh to a scope, so early returns are covered too.
 */
#include "CardelsUndoStep.h"
#include "PlaneRestore.h"
#include "TCardels.h"
#include "cardels/CardelsModule.h"
#include "shared/host/Hold.h"

CardelsUndoStep::CardelsUndoStep(TCardels* obj, TimeValue t, int undoName)
    : obj_(obj), undoName_(undoName), ownHold_(!theHold.Holding()) {
    if (ownHold_) theHold.Begin();
    // Recording follows Begin because Record does nothing without an open hold.
    PlaneRestore::Record(obj, t);
}

CardelsUndoStep::~CardelsUndoStep() {
    if (ownHold_) theHold.Accept(GetString(undoName_));
    obj_->ShowSelectionValues();
    obj_->Refresh();
}
