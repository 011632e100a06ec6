// host.edit, host.utility, host.panel, host.press, host.setControl and
// host.rollup: the command panel opened on an object or a utility and used
// as a user would.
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
    if (!lua_isnoneornil(L, 2)) a = ToAnimatable(L, 2, "host.edit");
    else if (auto* n = dynamic_cast<INode*>(a)) a = n->GetObjectRef() ? n->GetObjectRef()->FindBaseObject() : nullptr;
    auto* t = dynamic_cast<ReferenceTarget*>(a);
    if (a && !t) Fail("host.edit expects a node, an object or a modifier, got " + Describe(L, 1));
    PanelEdit(t);
    return 0;
}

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
    const int id = CheckInt(L, 1, "host.press control ID");
    if (!PanelPress(id, error, RollupArg(L, 2, "host.press"))) Fail("host.press: " + error);
    return 0;
}

// host.setControl(id, value [, rollup])
int SetControl(lua_State* L) {
    int id = CheckInt(L, 1, "host.setControl control ID");
    const std::string rollup = RollupArg(L, 3, "host.setControl");
    PanelValue v;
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
    default:
        v.kind = PanelValue::Target;
        v.target = dynamic_cast<ReferenceTarget*>(ToAnimatable(L, 2, "host.setControl value"));
    }
    std::string error;
    if (!PanelSetControl(id, v, error, rollup)) Fail("host.setControl: " + error);
    return 0;
}

int RollupFn(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) Fail("host.rollup expects a rollup title, got " + Describe(L, 1));
    if (!PanelSetRollupOpen(lua_tostring(L, 1), CheckBool(L, 2, "host.rollup open")))
        Fail(std::string("host.rollup: the panel has no rollup \"") + lua_tostring(L, 1) + "\"");
    return 0;
}
}  // namespace

const luaL_Reg* PanelFunctions() {
    static const luaL_Reg fns[] = {{"edit", Guard<Edit>},       {"utility", Guard<Utility>}, {"panel", Guard<PanelFn>},
                                   {"press", Guard<Press>},     {"setControl", Guard<SetControl>},
                                   {"rollup", Guard<RollupFn>}, {nullptr, nullptr}};
    return fns;
}
}  // namespace host::lua
