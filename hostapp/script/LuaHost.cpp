/*
 * Runs script files and strings in one Lua state, so globals left by one script are seen by the
 * next. Loading puts a chunk on the stack, arguments go above it, and Call runs it and drops its
 * results; a failure to load or run is popped into error_, which a later success does not clear.
 */
#include "LuaHost.h"
#include "LuaHostLib.h"

namespace host {
LuaHost::LuaHost() : L_(luaL_newstate()) {
    luaL_openlibs(L_);
    lua::RegisterHostLibrary(L_);
}

LuaHost::~LuaHost() { lua_close(L_); }

void LuaHost::SetCommand(const std::string& command) {
    lua_pushstring(L_, command.c_str());
    lua_setfield(L_, LUA_REGISTRYINDEX, lua::kCommandKey);
}

bool LuaHost::Call(int nargs) {
    if (lua_pcall(L_, nargs, 0, 0) == LUA_OK) return true;
    const char* msg = lua_tostring(L_, -1);
    // A script can raise a table or nil, for which lua_tostring gives null.
    error_ = msg ? msg : std::string("(error object is a ") + luaL_typename(L_, -1) + " value)";
    lua_pop(L_, 1);
    return false;
}

bool LuaHost::RunFile(const std::string& path, const std::vector<std::string>& args) {
    lua_createtable(L_, int(args.size()), 1);
    lua_pushstring(L_, path.c_str());
    lua_rawseti(L_, -2, 0);
    for (size_t i = 0; i < args.size(); ++i) {
        lua_pushstring(L_, args[i].c_str());
        lua_rawseti(L_, -2, lua_Integer(i + 1));
    }
    lua_setglobal(L_, "arg");
    if (luaL_loadfile(L_, path.c_str()) != LUA_OK) {
        const char* msg = lua_tostring(L_, -1);
        error_ = msg ? msg : "cannot load " + path;
        lua_pop(L_, 1);
        return false;
    }
    // The arguments also reach the script as its `...`.
    for (const std::string& a : args) lua_pushstring(L_, a.c_str());
    return Call(int(args.size()));
}

bool LuaHost::RunString(const std::string& code, const std::string& chunk) {
    // The leading "=" makes Lua show the chunk name as it stands in messages.
    if (luaL_loadbuffer(L_, code.data(), code.size(), ("=" + chunk).c_str()) != LUA_OK) {
        const char* msg = lua_tostring(L_, -1);
        error_ = msg ? msg : "cannot load " + chunk;
        lua_pop(L_, 1);
        return false;
    }
    return Call(0);
}
}  // namespace host
