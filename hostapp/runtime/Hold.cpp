/*
 * Keeps the undo history. While a hold is open, Put collects records; the outermost Accept turns
 * them into one named step, and Cancel plays them back and drops them. Undo and Redo move steps
 * between two stacks, running the records backwards or forwards. All of it shares the state behind
 * S(), whose restoring flag makes Holding() false, so records put during a restore or a discard
 * are deleted instead of kept.
 */
#include "shared/host/Hold.h"
#include "shared/host/Notify.h"
#include <deque>
#include <memory>
#include <vector>

Hold theHold;

namespace {
using Records = std::vector<std::unique_ptr<RestoreObj>>;
struct Step {
    MSTR name;
    Records records;
};
// The newest step is at the back of both undo and redo; open gathers the records of all nested
// holds together.
struct HoldState {
    int nesting = 0;
    int suspended = 0;
    bool restoring = false;
    Records open;
    std::deque<Step> undo, redo;
};
HoldState& S() {
    static HoldState* s = new HoldState;
    return *s;
}
constexpr size_t kMaxSteps = 200;

void EndAll(Records& recs) {
    for (auto& r : recs) r->EndHold();
}

// Records let go of what they kept: a record that held a deleted node
// deletes it now. That is no change of the scene's history, so it runs as a
// restore does, without anyone forgetting the history over it.
template <class T>
void Discard(T& gone) {
    HoldState& s = S();
    // The earlier value is put back at the end, so a discard within a restore leaves the flag set.
    const bool was = s.restoring;
    s.restoring = true;
    {
        // Moved out first, so destructors that reach back into the hold find the container already
        // empty. They run at the end of this block, while the flag is still set.
        T dropped = std::move(gone);
        gone.clear();
    }
    s.restoring = was;
}
}  // namespace

void Hold::Begin() { ++S().nesting; }

bool Hold::Holding() const { return S().nesting > 0 && S().suspended == 0 && !S().restoring; }
int Hold::Nesting() const { return S().nesting; }
void Hold::Suspend() { ++S().suspended; }
void Hold::Resume() {
    if (S().suspended > 0) --S().suspended;
}
bool Hold::IsSuspended() const { return S().suspended > 0; }
bool Hold::Restoring() const { return S().restoring; }

// Takes ownership in every case: outside an active hold the record is deleted at once, so the
// caller must not touch it afterwards.
void Hold::Put(RestoreObj* rec) {
    if (!rec) return;
    if (!Holding()) {
        delete rec;
        return;
    }
    S().open.emplace_back(rec);
}

void Hold::Accept(const TCHAR* name) {
    HoldState& s = S();
    // After two Begins the first Accept goes from 2 to 1 and returns, leaving its records for the
    // outer one and its name unused; the second reaches 0 and makes the step.
    if (s.nesting == 0 || --s.nesting > 0) return;
    Records recs = std::move(s.open);
    s.open.clear();
    EndAll(recs);
    // A hold without records adds no step and leaves the redo steps alone.
    if (recs.empty()) return;
    Discard(s.redo);
    s.undo.push_back(Step{name ? name : "", std::move(recs)});
    while (s.undo.size() > kMaxSteps) {
        std::deque<Step> oldest;
        oldest.push_back(std::move(s.undo.front()));
        s.undo.pop_front();
        // The oldest step goes through Discard so that its destructors run with the restoring flag
        // set.
        Discard(oldest);
    }
}

void Hold::Cancel() {
    HoldState& s = S();
    if (s.nesting == 0) return;
    // Ends all nested levels at once; an Accept that still follows finds 0 and does nothing.
    s.nesting = 0;
    Records recs = std::move(s.open);
    s.open.clear();
    s.restoring = true;
    // Newest first, so each record meets the state that its own change left behind.
    for (auto it = recs.rbegin(); it != recs.rend(); ++it) (*it)->Restore(FALSE);
    s.restoring = false;
    EndAll(recs);
    Discard(recs);
}

bool Hold::Undo() {
    HoldState& s = S();
    if (s.undo.empty() || s.nesting > 0 || s.restoring) return false;
    Step step = std::move(s.undo.back());
    s.undo.pop_back();
    s.restoring = true;
    for (auto it = step.records.rbegin(); it != step.records.rend(); ++it) (*it)->Restore(TRUE);
    s.restoring = false;
    // Stored before the broadcast, so listeners see the final step counts.
    s.redo.push_back(std::move(step));
    BroadcastNotification(NOTIFY_POST_UNDO);
    return true;
}

bool Hold::Redo() {
    HoldState& s = S();
    if (s.redo.empty() || s.nesting > 0 || s.restoring) return false;
    Step step = std::move(s.redo.back());
    s.redo.pop_back();
    s.restoring = true;
    for (auto& r : step.records) r->Redo();
    s.restoring = false;
    s.undo.push_back(std::move(step));
    BroadcastNotification(NOTIFY_POST_REDO);
    return true;
}

int Hold::NumUndoSteps() const { return int(S().undo.size()); }
int Hold::NumRedoSteps() const { return int(S().redo.size()); }
MSTR Hold::UndoName(int i) const {
    auto& u = S().undo;
    // Index 0 is the newest step: with three steps, 0 reads u[2] and 2 reads u[0].
    return i >= 0 && size_t(i) < u.size() ? u[u.size() - 1 - size_t(i)].name : MSTR();
}
MSTR Hold::RedoName(int i) const {
    auto& r = S().redo;
    return i >= 0 && size_t(i) < r.size() ? r[r.size() - 1 - size_t(i)].name : MSTR();
}

void Hold::Clear() {
    // Nesting and suspension counts are left as they are.
    HoldState& s = S();
    // Move out first: a record's destructor may reach back into the hold.
    Records open = std::move(s.open);
    s.open.clear();
    std::deque<Step> undo = std::move(s.undo), redo = std::move(s.redo);
    s.undo.clear();
    s.redo.clear();
    Discard(open);
    Discard(undo);
    Discard(redo);
}
