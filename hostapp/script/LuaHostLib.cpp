// The `host` library: its parts' functions in one table, the fields behind
// its metatable, and the functions other modules add.
#include "LuaHostLib.h"
#include "LuaHost.h"
#include "LuaNodes.h"
#include "LuaObjects.h"

namespace host::lua {
void RegisterHostLibrary(lua_State* L, const std::vector<luaL_Reg>& extra) {
    RegisterObjectMeta(L);
    RegisterNodeMeta(L);
    lua_createtable(L, 0, 32);
    for (const luaL_Reg* part :
         {ObjectFunctions(), MeshFunctions(), FileFunctions(), PanelFunctions(), MessageFunctions(), RenderFunctions(),
                              ArboraFunctions()})
        luaL_setfuncs(L, part, 0);
    for (const luaL_Reg& r : extra) {
        if (!r.name) continue;
        lua_pushcfunction(L, r.func);
        lua_setfield(L, -2, r.name);
    }
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, Guard<HostIndex>);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, Guard<HostNewIndex>);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "host");
}
}  // namespace host::lua
