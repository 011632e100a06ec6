// host.click, host.drag, host.mouseMove, host.rightClick, host.key,
// host.commandMode, host.pickMode, host.createMode, host.subObjectLevel,
// host.subObjectTypes, host.subObjectCenters, host.subObjectTMs and
// host.selection: what a user does in the views with the mouse and keys.
#include "LuaHostLib.h"
#include "LuaValues.h"
#include "LuaViewArgs.h"
#include "hostapp/editing/CommandStack.h"
#include "hostapp/editing/CreationMode.h"
#include "hostapp/editing/MouseInput.h"
#include "hostapp/editing/PickModes.h"
#include "hostapp/editing/Selection.h"
#include "hostapp/editing/SubObjectLevels.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/ui/Panel.h"
#include "shared/host/BaseObject.h"
#include "shared/host/ClassDesc.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/SubObjType.h"
#include <cstring>

namespace host::lua {
namespace {
// The keys held and how a drag goes: {shift=, ctrl=, alt=, window=, steps=}.
struct Keys {
    // The MOUSE_ bits of the held keys, joined by OR.
    int flags = 0;
    bool window = false;
    // How many moves a drag is cut into when the script names no number.
    int steps = 4;
};

// The index must be a positive one: lua_next works with a key pushed above the table, which would
// shift what a negative index points to. A missing or nil argument gives the defaults, which are
// no keys, no window and 4 steps.
Keys CheckKeys(lua_State* L, int idx, const char* fn) {
    Keys k;
    if (lua_isnoneornil(L, idx)) return k;
    if (!lua_istable(L, idx))
        Fail(std::string(fn) + " expects its keys as a table {shift=, ctrl=, alt=}, got " + Describe(L, idx));
    lua_pushnil(L);
    while (lua_next(L, idx)) {
        // The type is tested first because lua_tostring would change a numeric key in place and
        // confuse lua_next. A key that is not a string becomes "" and ends in the unknown key
        // error.
        const char* key = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "";
        const std::string what = std::string(fn) + " " + key;
        // A key given as false is accepted and adds no bit.
        if (!std::strcmp(key, "shift")) k.flags |= CheckBool(L, -1, what) ? MOUSE_SHIFT : 0;
        else if (!std::strcmp(key, "ctrl")) k.flags |= CheckBool(L, -1, what) ? MOUSE_CTRL : 0;
        else if (!std::strcmp(key, "alt")) k.flags |= CheckBool(L, -1, what) ? MOUSE_ALT : 0;
        else if (!std::strcmp(key, "window")) k.window = CheckBool(L, -1, what);
        else if (!std::strcmp(key, "steps")) {
            k.steps = CheckInt(L, -1, what);
            // The lower bound makes sure that a drag sends at least one move between press and
            // release.
            if (k.steps < 1 || k.steps > 1000) Fail(what + " must be 1 to 1000");
        } else {
            Fail(std::string(fn) + ": unknown key \"" + key + "\" (shift, ctrl, alt, window, steps)");
        }
        // Only the value is popped; lua_next needs the key left on the stack to find the next
        // pair.
        lua_pop(L, 1);
    }
    return k;
}

// The pixel takes two arguments, at 2 and 3, so the keys come at 4. All arguments are checked
// before the press, so a bad one cannot leave the button down.
int Click(lua_State* L) {
    const int v = CheckView(L, 1, "host.click");
    const IPoint2 p = CheckPixel(L, 2, "host.click");
    const Keys k = CheckKeys(L, 4, "host.click");
    MouseDown(v, p, k.flags);
    MouseUp(v, p, k.flags);
    return 0;
}

// Takes the view, the start pixel at 2 and 3, the end pixel at 4 and 5 and the keys at 6, all
// checked before anything is pressed.
int Drag(lua_State* L) {
    const int v = CheckView(L, 1, "host.drag");
    const IPoint2 a = CheckPixel(L, 2, "host.drag"), b = CheckPixel(L, 4, "host.drag");
    const Keys k = CheckKeys(L, 6, "host.drag");
    // The window setting is shared with the rest of the host, so it is kept here and put back
    // after the release.
    const bool window = WindowSelection();
    SetWindowSelection(k.window);
    MouseDown(v, a, k.flags);
    for (int s = 1; s <= k.steps; ++s) {
        // Each position is computed from the start, so rounding does not add up. From x 10 to x 20
        // in 4 steps the moves go to 13, 15, 18 and 20, since halves round away from zero. The
        // last step has f at 1 and lands on the end pixel, where the release follows.
        const float f = float(s) / float(k.steps);
        MouseDrag(v, IPoint2(a.x + int(std::lround(f * float(b.x - a.x))), a.y + int(std::lround(f * float(b.y - a.y)))),
                  k.flags);
    }
    MouseUp(v, b, k.flags);
    SetWindowSelection(window);
    return 0;
}

int Move(lua_State* L) {
    const int v = CheckView(L, 1, "host.mouseMove");
    // Only the key bits count here; window and steps are accepted by CheckKeys and have no effect.
    MouseMove(v, CheckPixel(L, 2, "host.mouseMove"), CheckKeys(L, 4, "host.mouseMove").flags);
    return 0;
}

int RightClick(lua_State* L) {
    const int v = CheckView(L, 1, "host.rightClick");
    MouseRightClick(v, CheckPixel(L, 2, "host.rightClick"), CheckKeys(L, 4, "host.rightClick").flags);
    return 0;
}

int Key(lua_State* L) {
    // Anything but a string becomes "", which matches neither name and so reaches the error.
    const char* name = lua_type(L, 1) == LUA_TSTRING ? lua_tostring(L, 1) : "";
    if (!std::strcmp(name, "Delete")) PressDelete();
    else if (!std::strcmp(name, "Escape")) MouseEscape();
    else Fail("host.key expects \"Delete\" or \"Escape\", got " + Describe(L, 1));
    return 0;
}

// Sets the mode if a name is given and reports the current one in either case. Two values are
// returned: the name, then a table with the class and id.
int CommandModeFn(lua_State* L) {
    if (!lua_isnoneornil(L, 1)) {
        const char* name = lua_type(L, 1) == LUA_TSTRING ? lua_tostring(L, 1) : "";
        const int cid = StandardModeByName(name);
        if (!cid)
            Fail("host.commandMode expects \"move\", \"rotate\", \"scale\", \"uscale\", \"squash\" or \"select\", got " +
                 Describe(L, 1));
        SetStandardMode(cid, false);
    }
    // Read after the change, so the answer describes the mode now in force.
    CommandMode* m = CurrentMode();
    const int cid = StandardModeOf(m);
    // The order decides the name: a standard mode first, then a pick mode, then "create" if a
    // creation class is set. "other" is left for a mode that fits none of these.
    lua_pushstring(L, cid ? StandardModeName(cid) : IsPickMode(m) ? "pick" : (CreationClass() ? "create" : "other"));
    lua_createtable(L, 0, 2);
    lua_pushinteger(L, m->Class());
    lua_setfield(L, -2, "class");
    lua_pushinteger(L, m->ID());
    lua_setfield(L, -2, "id");
    return 2;
}

int PickModeFn(lua_State* L) {
    lua_pushboolean(L, ActivePickMode() != nullptr);
    return 1;
}

int CreateMode(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) Fail("host.createMode expects a class name, got " + Describe(L, 1));
    // The string passed the type test above, so the name is never null here.
    ClassDesc* cd = FindClassByName(lua_tostring(L, 1));
    if (!cd) Fail(std::string("host.createMode: unknown class \"") + lua_tostring(L, 1) + "\"");
    std::string error;
    if (!StartCreation(cd, error)) Fail("host.createMode: " + error);
    return 0;
}

int SubObjectLevelFn(lua_State* L) {
    if (!lua_isnoneornil(L, 1)) {
        std::string error;
        // The setter fills in the reason when it refuses, and the error passes that on to the
        // script.
        if (!SetSubObjectLevel(CheckInt(L, 1, "host.subObjectLevel"), error)) Fail("host.subObjectLevel: " + error);
    }
    // The level is read back from the host and not echoed from the argument, so this serves both
    // the getting and the setting call.
    lua_pushinteger(L, SubObjectLevel());
    return 1;
}

BaseObject* EditedObject(const char* fn) {
    // The cast gives null both when the panel is empty and when it holds something that is not a
    // BaseObject, so the two cases share one message.
    auto* obj = dynamic_cast<BaseObject*>(PanelEdited());
    if (!obj) Fail(std::string(fn) + ": no object is open in the modify panel");
    return obj;
}

int SubObjectTypes(lua_State* L) {
    BaseObject* obj = EditedObject("host.subObjectTypes");
    const int n = obj->NumSubObjTypes();
    lua_createtable(L, n, 0);
    for (int i = 0; i < n; ++i) {
        ISubObjType* t = obj->GetSubObjType(i);
        lua_createtable(L, 0, 3);
        // A type the object returns as null still gets an entry, with empty strings and icon 0.
        // Type i thus stays at position i + 1 and later ones do not move up.
        lua_pushstring(L, t ? t->GetName() : "");
        lua_setfield(L, -2, "name");
        lua_pushstring(L, t ? t->GetIconSet() : "");
        lua_setfield(L, -2, "icons");
        lua_pushinteger(L, t ? t->GetIconIndex() : 0);
        lua_setfield(L, -2, "icon");
        lua_rawseti(L, -2, i + 1);
    }
    return 1;
}

// What an object reports through GetSubObjectCenters / GetSubObjectTMs.
class AxisList : public SubObjAxisCallback {
public:
    // The constructor pushes the result list, and both callbacks expect to find it on top of the
    // stack. Each leaves the stack as it found it, so the list is still on top when SubObjectAxes
    // returns it.
    explicit AxisList(lua_State* L) : L_(L) { lua_newtable(L); }
    void Center(Point3 c, int id) override {
        lua_createtable(L_, 0, 2);
        lua_pushinteger(L_, id);
        lua_setfield(L_, -2, "index");
        PushPoint3(L_, c);
        lua_setfield(L_, -2, "point");
        // Entries are numbered in the order they are reported; the object's own id is kept apart
        // in index and may repeat or skip numbers.
        lua_rawseti(L_, -2, ++n_);
    }
    void TM(Matrix3 tm, int id) override {
        lua_createtable(L_, 0, 2);
        lua_pushinteger(L_, id);
        lua_setfield(L_, -2, "index");
        lua_createtable(L_, 4, 0);
        for (int r = 0; r < 4; ++r) {
            PushPoint3(L_, tm.GetRow(r));
            lua_rawseti(L_, -2, r + 1);
        }
        lua_setfield(L_, -2, "tm");
        lua_rawseti(L_, -2, ++n_);
    }

private:
    lua_State* L_;
    int n_ = 0;
};

// One body serves both script functions. The flag is fixed at compile time and picks the name used
// in errors and the method that is called.
template <bool Centres>
int SubObjectAxes(lua_State* L) {
    const char* fn = Centres ? "host.subObjectCenters" : "host.subObjectTMs";
    BaseObject* obj = EditedObject(fn);
    // An object can be shared by several nodes. The first of them is the one whose centers or
    // matrices are reported.
    const std::vector<INode*> nodes = NodesHolding(obj);
    if (nodes.empty()) Fail(std::string(fn) + ": the object open in the panel has no node");
    // The callbacks nest several values above the list, so room is reserved before the object
    // starts reporting.
    lua_checkstack(L, 8);
    AxisList list(L);
    const TimeValue t = GetCOREInterface()->GetTime();
    if (Centres) obj->GetSubObjectCenters(&list, t, nodes.front(), nullptr);
    else obj->GetSubObjectTMs(&list, t, nodes.front(), nullptr);
    return 1;
}

int SelectionFn(lua_State* L) {
    // nil counts as no argument and only reads the selection. To clear it a script passes an empty
    // table.
    if (!lua_isnoneornil(L, 1)) {
        // All nodes are collected and checked before the old selection is cleared, so a bad third
        // entry leaves the selection as it was.
        std::vector<INode*> nodes;
        if (lua_istable(L, 1)) {
            const lua_Integer n = luaL_len(L, 1);
            for (lua_Integer i = 1; i <= n; ++i) {
                lua_geti(L, 1, i);
                nodes.push_back(CheckNode(L, -1, "host.selection node"));
                lua_pop(L, 1);
            }
        } else {
            nodes.push_back(CheckNode(L, 1, "host.selection"));
        }
        ClearNodeSelection();
        for (INode* n : nodes) SelectNode(n, true);
    }
    // The result is read from the host after any change, so a setting call also returns the
    // selection that came of it.
    const std::vector<INode*> sel = SelectedNodes();
    lua_createtable(L, int(sel.size()), 0);
    for (size_t i = 0; i < sel.size(); ++i) {
        PushAnimatable(L, sel[i]);
        lua_rawseti(L, -2, lua_Integer(i + 1));
    }
    return 1;
}

}  // namespace

const luaL_Reg* MouseFunctions() {
    static const luaL_Reg fns[] = {{"click", Guard<Click>},
                                   {"drag", Guard<Drag>},
                                   {"mouseMove", Guard<Move>},
                                   {"rightClick", Guard<RightClick>},
                                   {"key", Guard<Key>},
                                   {"commandMode", Guard<CommandModeFn>},
                                   {"createMode", Guard<CreateMode>},
                                   {"pickMode", Guard<PickModeFn>},
                                   {"subObjectLevel", Guard<SubObjectLevelFn>},
                                   {"subObjectTypes", Guard<SubObjectTypes>},
                                   {"subObjectCenters", Guard<SubObjectAxes<true>>},
                                   {"subObjectTMs", Guard<SubObjectAxes<false>>},
                                   {"selection", Guard<SelectionFn>},
                                   {nullptr, nullptr}};
    return fns;
}
}  // namespace host::lua
