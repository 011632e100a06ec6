#pragma once
#include "shared/TCardel.h"
#include "shared/host/Hold.h"
#include "shared/host/TimeValue.h"
#include <vector>

class TCardels;

// The undo record of every change to an object's cardels: the whole store
// as it was when the record was made, and, once undone, as it was then (with
// the host's time of that moment), so that undo and redo bring back
// positions, sizes, angles, seeds and selection together.
class PlaneRestore : public RestoreObj {
public:
    PlaneRestore(TCardels* obj, TimeValue t);
    // Puts a record of obj's cardels as they are into the open hold; with
    // no hold open, nothing.
    static void Record(TCardels* obj, TimeValue t);
    void Restore(int isUndo) override;
    void Redo() override;
    // The drag this record belongs to is over: the next one records again.
    void EndHold() override;
    MSTR Description() override { return "Cardels Change"; }

private:
    void Show(TimeValue t);

    TCardels* obj_;
    TimeValue t_;
    std::vector<TCardel> undo_, redo_;
    TimeValue redoTime_ = 0;
};
