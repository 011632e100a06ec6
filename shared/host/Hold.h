#pragma once
#include "WinTypes.h"

// One undoable change. Restore(isUndo) puts the state back as it was before
// the change (isUndo is false when a cancelled hold is rolled back, so no
// redo state need be kept); Redo re-applies the change.
class HOST_API RestoreObj {
public:
    virtual ~RestoreObj() = default;
    virtual void Restore(int isUndo) = 0;
    virtual void Redo() = 0;
    virtual int Size() { return 1; }
    // Called once when the hold this record belongs to ends.
    virtual void EndHold() {}
    virtual MSTR Description() { return MSTR("---"); }
};

// The undo system. Begin opens a hold (holds nest); Put adds a record while
// holding (the hold owns it); Accept closes the hold and, at the outermost
// level, makes its records one undo step under the given name; Cancel rolls
// them back. Undo and Redo walk the steps.
class HOST_API Hold {
public:
    void Begin();
    void Accept(const TCHAR* name);
    void Cancel();
    void Put(RestoreObj* rec);
    // Whether records are being collected (a hold is open and not suspended).
    bool Holding() const;
    // Whether a hold is open, suspended or not.
    int Nesting() const;
    void Suspend();
    void Resume();
    bool IsSuspended() const;
    // Whether an undo or redo is running (records must not be put then).
    bool Restoring() const;

    bool Undo();
    bool Redo();
    int NumUndoSteps() const;
    int NumRedoSteps() const;
    MSTR UndoName(int i = 0) const;
    MSTR RedoName(int i = 0) const;
    // Forgets every step and the records of an open hold.
    void Clear();
};

HOST_API extern Hold theHold;
