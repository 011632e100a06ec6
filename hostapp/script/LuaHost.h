#pragma once
#include "LuaSupport.h"
#include <string>
#include <vector>

namespace host {
// The host's Lua 5.4 state with the `host` library.
class LuaHost {
public:
    LuaHost();
    ~LuaHost();
    LuaHost(const LuaHost&) = delete;
    LuaHost& operator=(const LuaHost&) = delete;

    // Runs a script file with its arguments (the global `arg`: arg[0] the
    // script, arg[1..] the arguments). On error, error() gets "file:line:
    // message" and the answer is false.
    bool RunFile(const std::string& path, const std::vector<std::string>& args);
    // Runs a piece of code named `chunk` in messages.
    bool RunString(const std::string& code, const std::string& chunk = "script");
    // The cardelhost command scripts run under ("run", or "render" while a
    // script builds the scene that cardelhost renders), as scripts read it
    // from host.command; nil unless set.
    void SetCommand(const std::string& command);
    const std::string& error() const { return error_; }
    lua_State* state() { return L_; }

private:
    bool Call(int nargs);
    lua_State* L_;
    std::string error_;
};
}  // namespace host
