#pragma once
#include <lua.hpp>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

namespace host::lua {
// A script error: thrown by the binding's C++ code, turned into a Lua error
// (with the script's file and line) by Guard once no C++ object is left on
// the stack, since Lua unwinds with longjmp.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void Fail(const std::string& msg) { throw ScriptError(msg); }

template <int (*F)(lua_State*)>
int Guard(lua_State* L) {
    char msg[1024];
    try {
        return F(L);
    } catch (const std::bad_alloc&) {
        std::snprintf(msg, sizeof msg, "out of memory");
    } catch (const std::exception& e) {
        std::snprintf(msg, sizeof msg, "%s", e.what());
    }
    luaL_where(L, 1);
    lua_pushstring(L, msg);
    lua_concat(L, 2);
    return lua_error(L);
}

// Lua type name of a value, with the value for numbers (for messages).
std::string Describe(lua_State* L, int idx);
// A number for messages: whole numbers in full, "nan" for any NaN.
std::string NumberText(double v);
}  // namespace host::lua
