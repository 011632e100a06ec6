// host.save(path) and host.load(path): scene files.
#include "LuaHostLib.h"
#include "LuaValues.h"
#include "hostapp/files/SceneFile.h"

namespace host::lua {
namespace {
std::string PathArg(lua_State* L, const char* fn) {
    // The type is tested exactly because lua_tostring would also accept a number, converting it in
    // place on the stack.
    if (lua_type(L, 1) != LUA_TSTRING) Fail(std::string(fn) + " expects a file name, got " + Describe(L, 1));
    return lua_tostring(L, 1);
}

int Save(lua_State* L) {
    std::string error;
    if (!SaveScene(PathArg(L, "host.save"), error)) Fail("host.save: " + error);
    return 0;
}

int Load(lua_State* L) {
    std::string error;
    if (!LoadScene(PathArg(L, "host.load"), error)) Fail("host.load: " + error);
    return 0;
}
}  // namespace

const luaL_Reg* FileFunctions() {
    // Static, since the caller receives a pointer to the array; the pair of nulls marks its end
    // for Lua.
    static const luaL_Reg fns[] = {{"save", Guard<Save>}, {"load", Guard<Load>}, {nullptr, nullptr}};
    return fns;
}
}  // namespace host::lua
