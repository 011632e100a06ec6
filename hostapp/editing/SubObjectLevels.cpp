/*
 * Holds the open sub-object level, its object and the transform modes that object supplied, along
 * with the users of the Delete key. The level's readers go through Current, which closes a level
 * once its object is dead or no longer in the panel, so a panel change needs no call here.
 * SetSubObjectLevel checks the range, lets the object activate the level and fill in its modes,
 * stores them and then renews the standard mode in use.
 */
#include "SubObjectLevels.h"
#include "CommandStack.h"
#include "Selection.h"
#include "hostapp/runtime/Registry.h"
#include "hostapp/scene/Scene.h"
#include "hostapp/ui/Panel.h"
#include "shared/host/BaseObject.h"
#include "shared/host/Notify.h"
#include <algorithm>
#include <vector>

namespace host {
namespace {
struct LevelState {
    BaseObject* obj = nullptr;
    // Checked along with the pointer, so that a new object at a reused address is not taken for
    // the old one.
    uint64_t serial = 0;
    int level = 0;
    XFormModes modes;
    std::vector<EventUser*> deleteUsers;
};
LevelState& S() {
    static auto* s = new LevelState;
    return *s;
}

// The level holds only while its object is the one open in the panel.
bool Current() {
    LevelState& s = S();
    if (!s.obj) return false;
    if (host::IsAlive(s.obj, s.serial) && PanelEdited() == s.obj) return true;
    s.obj = nullptr;
    s.level = 0;
    s.modes = XFormModes();
    return false;
}
}  // namespace

int SubObjectLevel() { return Current() ? S().level : 0; }

BaseObject* LevelObject() { return Current() && S().level > 0 ? S().obj : nullptr; }

const XFormModes& LevelModes() {
    static const XFormModes none;
    return Current() ? S().modes : none;
}

bool SetSubObjectLevel(int level, std::string& error) {
    auto* obj = dynamic_cast<BaseObject*>(PanelEdited());
    if (!obj) {
        error = "no object is open in the modify panel";
        return false;
    }
    const int levels = obj->NumSubObjTypes();
    // Level 0 is the object itself, so an object with 3 sub-object types takes levels 0 to 3.
    if (level < 0 || level > levels) {
        error = "the object has sub-object levels 0 to " + std::to_string(levels) + ", not " + std::to_string(level);
        return false;
    }
    LevelState& s = S();
    if (Current() && s.obj == obj && s.level == level) return true;
    XFormModes modes;
    // During this call the stored level and modes are still the old ones.
    obj->ActivateSubobjSel(level, modes);
    s.obj = obj;
    s.serial = obj->HostSerial();
    s.level = level;
    s.modes = level > 0 ? modes : XFormModes();
    // The object sets the standard move mode itself, before it hands its
    // modes over: the standard mode in use takes the new level's form now.
    if (const int cid = StandardModeOf(CurrentMode())) SetStandardMode(cid, false);
    return true;
}

void ForgetLevelMode(CommandMode* m) {
    XFormModes& x = S().modes;
    for (CommandMode** p : {&x.move, &x.rotate, &x.scale, &x.uscale, &x.squash, &x.select})
        if (*p == m) *p = nullptr;
}

void RegisterDeleteUser(EventUser* u) {
    auto& v = S().deleteUsers;
    // Nulls and repeats are dropped, so a user registered twice hears a key press once.
    if (u && std::find(v.begin(), v.end(), u) == v.end()) v.push_back(u);
}

void UnRegisterDeleteUser(EventUser* u) {
    auto& v = S().deleteUsers;
    v.erase(std::remove(v.begin(), v.end(), u), v.end());
}

void PressDelete() {
    if (!S().deleteUsers.empty()) {
        // A user may unregister while it hears the key.
        const std::vector<EventUser*> users = S().deleteUsers;
        // A user taken off by an earlier one is skipped, and one registered meanwhile waits for
        // the next key press.
        for (EventUser* u : users)
            if (std::find(S().deleteUsers.begin(), S().deleteUsers.end(), u) != S().deleteUsers.end()) u->Notify();
        return;
    }
    for (INode* n : SelectedNodes()) DeleteNode(n);
}
}  // namespace host
