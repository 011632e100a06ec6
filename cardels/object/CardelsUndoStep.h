#pragma once
#include "shared/host/TimeValue.h"

class TCardels;

// A command's change of an object's cardels as one undo step: the store is
// recorded as it is when the step opens, in a hold of the step's own unless
// one is open already (which then takes the record and names the step);
// when the step ends, its hold is accepted under the command's name, the
// selection spinners show the new selection and the object is rebuilt and
// redrawn.
//
//   void TCardels::DeleteSelectedCardels() {
//       CardelsUndoStep step(this, Ip()->GetTime(), IDS_UNDO_DELETE);
//       deleteSelected(store_);
//   }
class CardelsUndoStep {
public:
    CardelsUndoStep(TCardels* obj, TimeValue t, int undoName);
    ~CardelsUndoStep();
    CardelsUndoStep(const CardelsUndoStep&) = delete;
    CardelsUndoStep& operator=(const CardelsUndoStep&) = delete;

private:
    TCardels* obj_;
    int undoName_;
    bool ownHold_;
};
