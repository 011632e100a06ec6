// The `host` library: its parts' functions in one table and the fields
// behind its metatable.
#include "LuaHostLib.h"
#include "LuaNodes.h"
#include "LuaObjects.h"
#include "LuaSupport.h"

namespace host::lua {
void RegisterHostLibrary(lua_State* L) {
    RegisterObjectMeta(L);
    RegisterNodeMeta(L);
    lua_createtable(L, 0, 64);
    // All the lists fill the one table on top of the stack, so a name found in two lists keeps the
    // function of the later one.
    for (const luaL_Reg* part : {ObjectFunctions(), ObjectDataFunctions(), MeshFunctions(), ShapeFunctions(),
                                 FileFunctions(), PictureFunctions(), PanelFunctions(), MessageFunctions(),
                                 RenderFunctions(), ArboraFunctions(), ViewportFunctions(), MouseFunctions()})
        luaL_setfuncs(L, part, 0);
    // The metatable is consulted only for names the table lacks, so a function from the lists
    // would hide a field of the same name.
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, Guard<HostIndex>);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, Guard<HostNewIndex>);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "host");
}
}  // namespace host::lua
