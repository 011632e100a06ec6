// host.edit, host.utility, host.panel, host.press, host.setControl,
// host.rollup, host.control and host.controlImage: the command panel opened
// on an object or a utility, used as a user would and looked at.
#include "LuaHostLib.h"
#include "LuaValues.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/ui/Panel.h"
#include "hostapp/ui/UtilityPanel.h"
#include "shared/host/INode.h"
#include "shared/host/Object.h"

namespace host::lua {
namespace {
int Edit(lua_State* L) {
    Animatable* a = ToAnimatable(L, 1, "host.edit");
    // A second argument, such as a modifier, replaces the first as the thing to edit; only without
    // it is a node resolved to its base object.
    if (!lua_isnoneornil(L, 2)) a = ToAnimatable(L, 2, "host.edit");
    else if (auto* n = dynamic_cast<INode*>(a)) a = n->GetObjectRef() ? n->GetObjectRef()->FindBaseObject() : nullptr;
    auto* t = dynamic_cast<ReferenceTarget*>(a);
    // A node without an object leaves a null here and goes on to PanelEdit as null; only a
    // non-null value of the wrong kind is an error.
    if (a && !t) Fail("host.edit expects a node, an object or a modifier, got " + Describe(L, 1));
    PanelEdit(t);
    return 0;
}

// Nil or no argument closes the utility; a name opens that class's utility, and a refusal by
// PanelOpenUtility is reported with the text it put in error.
int Utility(lua_State* L) {
    if (lua_isnoneornil(L, 1)) {
        PanelCloseUtility();
        return 0;
    }
    if (lua_type(L, 1) != LUA_TSTRING) Fail("host.utility expects a utility's name or nil, got " + Describe(L, 1));
    const char* name = lua_tostring(L, 1);
    ClassDesc* cd = FindClassByName(name);
    if (!cd) Fail(std::string("host.utility: unknown class \"") + name + "\"");
    std::string error;
    if (!PanelOpenUtility(cd, error)) Fail("host.utility: " + error);
    return 0;
}

int PanelFn(lua_State* L) {
    lua_pushstring(L, PanelText().c_str());
    return 1;
}

// The optional rollup title after a control's ID (or its value).
std::string RollupArg(lua_State* L, int idx, const char* fn) {
    if (lua_isnoneornil(L, idx)) return {};
    if (lua_type(L, idx) != LUA_TSTRING) Fail(std::string(fn) + " expects a rollup title, got " + Describe(L, idx));
    return lua_tostring(L, idx);
}

// host.press(id [, rollup])
int Press(lua_State* L) {
    std::string error;
    // The ID is checked in its own statement, so a bad ID is reported before a bad title: C++
    // leaves the order of arguments within one call open.
    const int id = CheckInt(L, 1, "host.press control ID");
    if (!PanelPress(id, error, RollupArg(L, 2, "host.press"))) Fail("host.press: " + error);
    return 0;
}

// host.setControl(id, value [, rollup])
int SetControl(lua_State* L) {
    int id = CheckInt(L, 1, "host.setControl control ID");
    // The title is third because the value sits at 2; to give a title without a value, a script
    // must pass nil in between.
    const std::string rollup = RollupArg(L, 3, "host.setControl");
    PanelValue v;
    // The Lua type alone picks the kind, so the string "5" is sent as Text and the number 5 as
    // Number.
    switch (lua_type(L, 2)) {
    case LUA_TNUMBER:
        v.kind = PanelValue::Number;
        v.number = lua_tonumber(L, 2);
        break;
    case LUA_TBOOLEAN:
        v.kind = PanelValue::Boolean;
        v.boolean = lua_toboolean(L, 2);
        break;
    case LUA_TSTRING:
        v.kind = PanelValue::Text;
        v.text = lua_tostring(L, 2);
        break;
    case LUA_TTABLE:
        v.kind = PanelValue::Triple;
        v.triple = CheckPoint3(L, 2, "host.setControl value");
        break;
    case LUA_TNIL:
    case LUA_TNONE: v.kind = PanelValue::None; break;
    // Userdata and the remaining types go through ToAnimatable, and the cast narrows the result to
    // a ReferenceTarget.
    default:
        v.kind = PanelValue::Target;
        v.target = dynamic_cast<ReferenceTarget*>(ToAnimatable(L, 2, "host.setControl value"));
    }
    std::string error;
    if (!PanelSetControl(id, v, error, rollup)) Fail("host.setControl: " + error);
    return 0;
}

// host.control(id [, rollup]): a control's state as a table.
int ControlFn(lua_State* L) {
    const int id = CheckInt(L, 1, "host.control control ID");
    PanelControlState c;
    std::string error;
    if (!PanelControlInfo(id, c, error, RollupArg(L, 2, "host.control"))) Fail("host.control: " + error);
    // The second size is only a preallocation hint; the table holds fewer fields when the
    // conditions below are not met.
    lua_createtable(L, 0, 12);
    lua_pushstring(L, c.kind.c_str());
    lua_setfield(L, -2, "kind");
    lua_pushstring(L, c.label.c_str());
    lua_setfield(L, -2, "label");
    lua_pushstring(L, c.text.c_str());
    lua_setfield(L, -2, "text");
    lua_pushboolean(L, c.enabled);
    lua_setfield(L, -2, "enabled");
    lua_pushboolean(L, c.checked);
    lua_setfield(L, -2, "checked");
    if (c.kind == "spinner" || c.kind == "slider") {
        lua_pushboolean(L, c.indeterminate);
        lua_setfield(L, -2, "indeterminate");
        // Storing nil adds no key, so value is missing from the table when the control is
        // indeterminate; scripts can test indeterminate first.
        if (c.indeterminate) lua_pushnil(L);
        else lua_pushnumber(L, c.value);
        lua_setfield(L, -2, "value");
        lua_pushnumber(L, c.lo);
        lua_setfield(L, -2, "min");
        lua_pushnumber(L, c.hi);
        lua_setfield(L, -2, "max");
    }
    if (c.kind == "swatch") {
        PushPoint3(L, Point3(c.color.r, c.color.g, c.color.b));
        lua_setfield(L, -2, "color");
    }
    if (c.highlighted) {
        // Unpacks the packed colour from the low byte up: 0xFF8040 becomes 64, 128, 255.
        PushPoint3(L, Point3(float(c.highlight & 0xFF), float((c.highlight >> 8) & 0xFF),
                             float((c.highlight >> 16) & 0xFF)));
        lua_setfield(L, -2, "highlight");
    }
    // As with highlight, the key exists only when there is something to report, so a script reads
    // nil otherwise.
    if (!c.drawn.empty()) {
        lua_pushstring(L, c.drawn.c_str());
        lua_setfield(L, -2, "drawn");
    }
    return 1;
}

// host.controlImage(id, path [, rollup]): an owner-drawn item's picture as a PNG.
int ControlImage(lua_State* L) {
    const int id = CheckInt(L, 1, "host.controlImage control ID");
    if (lua_type(L, 2) != LUA_TSTRING) Fail("host.controlImage expects a file name, got " + Describe(L, 2));
    const std::string path = lua_tostring(L, 2);
    Image picture;
    std::string error;
    // The || stops at the first failure, so WritePng runs only once there is a picture, and both
    // steps report through the same error string.
    if (!PanelControlImage(id, picture, error, RollupArg(L, 3, "host.controlImage")) ||
        !WritePng(path, picture, error))
        Fail("host.controlImage: " + error);
    return 0;
}

int RollupFn(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) Fail("host.rollup expects a rollup title, got " + Describe(L, 1));
    // A false answer is reported as a title that the panel does not have.
    if (!PanelSetRollupOpen(lua_tostring(L, 1), CheckBool(L, 2, "host.rollup open")))
        Fail(std::string("host.rollup: the panel has no rollup \"") + lua_tostring(L, 1) + "\"");
    return 0;
}
}  // namespace

const luaL_Reg* PanelFunctions() {
    // The null pair ends the list, as luaL_Reg arrays require.
    static const luaL_Reg fns[] = {{"edit", Guard<Edit>},       {"utility", Guard<Utility>}, {"panel", Guard<PanelFn>},
                                   {"press", Guard<Press>},     {"setControl", Guard<SetControl>},
                                   {"rollup", Guard<RollupFn>}, {"control", Guard<ControlFn>},
                                   {"controlImage", Guard<ControlImage>}, {nullptr, nullptr}};
    return fns;
}
}  // namespace host::lua
