/*
 * Keeps the command modes in a vector whose last element is the current one. Functions that need a
 * current mode go through Top, which puts the host's select mode on an empty stack first. A change
 * of the current mode ends the mouse cycle, exits the old mode, alters the vector and then enters
 * the new one, in that order. Standard modes are found by their position in a set of parallel
 * tables, and a mode supplied for the open sub-object level goes before the host's own.
 */
#include "CommandStack.h"
#include "MouseInput.h"
#include "SubObjectLevels.h"
#include "TransformMouse.h"
#include "shared/host/Interface.h"
#include "shared/host/Notify.h"
#include <algorithm>
#include <array>
#include <vector>

namespace host {
namespace {
// These tables, the modes in HostMode and the list in LevelMode share one order: an index found in
// one is used in the others. A new standard mode needs an entry at the same place in all of them.
constexpr std::array kStandard{CID_OBJMOVE, CID_OBJROTATE, CID_OBJSCALE, CID_OBJUSCALE, CID_OBJSQUASH, CID_OBJSELECT};
constexpr std::array kNames{"move", "rotate", "scale", "uscale", "squash", "select"};
constexpr std::array kKinds{Transform::Move,   Transform::Rotate, Transform::NUScale,
                            Transform::UScale, Transform::Squash, Transform::Select};
constexpr std::array kClasses{MOVE_COMMAND, ROTATE_COMMAND, SCALE_COMMAND, USCALE_COMMAND, SQUASH_COMMAND,
                              SELECT_COMMAND};

// An unknown id gives kStandard.size(), one past the last valid index, so callers must check
// before indexing with it.
size_t IndexOf(int cid) {
    return size_t(std::find(kStandard.begin(), kStandard.end(), cid) - kStandard.begin());
}

// The host's own transform modes, which work on nodes (or on the sub-objects
// of whatever object has a level open and handed over no modes).
class HostTransformMode : public CommandMode {
public:
    explicit HostTransformMode(size_t i) : i_(i), mouse_(nullptr, kKinds[i]) {}
    int Class() override { return kClasses[i_]; }
    int ID() override { return kStandard[i_]; }
    MouseCallBack* MouseProc(int* numPoints) override {
        *numPoints = 2;
        return &mouse_;
    }
    ChangeForegroundCallback* ChangeFGProc() override { return nullptr; }
    BOOL ChangeFG(CommandMode*) override { return FALSE; }
    void EnterMode() override { SetCursor(GetCOREInterface()->GetSysCursor(CursorOf(kKinds[i_]))); }
    void ExitMode() override {}

private:
    size_t i_;
    TransformMouse mouse_;
};

// Created on first use and kept for the life of the program, so that pointers on the stack stay
// valid and StandardModeOf can recognise a mode by its address.
HostTransformMode* HostMode(size_t i) {
    static auto* modes = new std::array<HostTransformMode, 6>{
        HostTransformMode(0), HostTransformMode(1), HostTransformMode(2),
        HostTransformMode(3), HostTransformMode(4), HostTransformMode(5)};
    return &(*modes)[i];
}

// Looked up afresh on each call, since the level's modes can change. The result is null when the
// level has no mode of that kind.
CommandMode* LevelMode(size_t i) {
    const XFormModes& x = LevelModes();
    const std::array<CommandMode*, 6> modes{x.move, x.rotate, x.scale, x.uscale, x.squash, x.select};
    return modes[i];
}

std::vector<CommandMode*>& Stack() {
    static auto* s = new std::vector<CommandMode*>;
    return *s;
}

CommandMode* Top() {
    if (Stack().empty()) {
        CommandMode* m = HostMode(IndexOf(CID_OBJSELECT));
        // Pushed before it is entered, so that a call to CurrentMode from inside EnterMode finds
        // it instead of starting another round.
        Stack().push_back(m);
        m->EnterMode();
    }
    return Stack().back();
}

// Starts m on top after `old` left it.
void Enter(CommandMode* m, CommandMode* old) {
    if (m->ChangeFG(old))
        if (ChangeForegroundCallback* fg = m->ChangeFGProc()) fg->callback(GetCOREInterface()->GetTime(), nullptr);
    m->EnterMode();
}
}  // namespace

CommandMode* CurrentMode() { return Top(); }

void PushMode(CommandMode* m) {
    if (!m) return;
    CommandMode* old = Top();
    EndMouseCycle();
    old->ExitMode();
    Stack().push_back(m);
    Enter(m, old);
}

void SetMode(CommandMode* m) {
    if (!m) return;
    CommandMode* old = Top();
    // Setting the mode that is already on top does nothing, so it is neither exited nor entered
    // again. PushMode has no such test and can stack the same mode twice.
    if (old == m) return;
    EndMouseCycle();
    old->ExitMode();
    Stack().back() = m;
    Enter(m, old);
}

void PopMode() {
    CommandMode* old = Top();
    EndMouseCycle();
    old->ExitMode();
    Stack().pop_back();
    // When the last entry goes, Top enters the select mode. Popping a lone select mode therefore
    // exits it and enters it again.
    if (!Stack().empty()) Enter(Stack().back(), old);
    else Top();
}

void RemoveMode(CommandMode* m) {
    // Comes before the early return, so it also happens for a mode that is not on the stack.
    ForgetLevelMode(m);
    auto& s = Stack();
    if (std::find(s.begin(), s.end(), m) == s.end()) return;
    const bool wasTop = s.back() == m;
    if (wasTop) {
        EndMouseCycle();
        m->ExitMode();
    }
    // Removes all entries, not just the top: select, m, move, m becomes select, move, and move is
    // entered. Covered entries need no ExitMode here, because they had it when another mode was
    // put over them.
    s.erase(std::remove(s.begin(), s.end(), m), s.end());
    if (!wasTop) return;
    if (s.empty()) Top();
    else Enter(s.back(), m);
}

int ModeStackSize() {
    Top();
    return int(Stack().size());
}

CommandMode* ModeStackEntry(int i) {
    Top();
    auto& s = Stack();
    // Counts down from the top while the vector grows upwards: with 3 entries, 0 is s[2] and 2 is
    // s[0]; outside that range the answer is null.
    return i >= 0 && i < int(s.size()) ? s[s.size() - 1 - size_t(i)] : nullptr;
}

void SetStandardMode(int cid, bool push) {
    const size_t i = IndexOf(cid);
    if (i >= kStandard.size()) return;
    CommandMode* m = LevelMode(i);
    if (!m) m = HostMode(i);
    push ? PushMode(m) : SetMode(m);
}

int StandardModeOf(CommandMode* m) {
    // The test of m matters because LevelMode can be null, and a null m would then match it.
    for (size_t i = 0; i < kStandard.size(); ++i)
        if (m && (m == HostMode(i) || m == LevelMode(i))) return kStandard[i];
    return 0;
}

int StandardModeByName(const std::string& name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return kStandard[i];
    return 0;
}

const char* StandardModeName(int cid) {
    const size_t i = IndexOf(cid);
    return i < kNames.size() ? kNames[i] : "";
}

// Calls ExitMode on covered modes too, which already had it when they were covered, so a mode must
// be able to take it more than once.
void ResetModes() {
    EndMouseCycle();
    auto& s = Stack();
    while (!s.empty()) {
        CommandMode* m = s.back();
        s.pop_back();
        m->ExitMode();
    }
    Top();
}
}  // namespace host
