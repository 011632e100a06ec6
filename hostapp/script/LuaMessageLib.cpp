// host.answer, host.messages, host.status and host.cancelProgress: message
// boxes answered from a queue, the status line and the progress display.
#include "LuaHostLib.h"
#include "LuaValues.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/ui/MessageBoxes.h"
#include "shared/host/Assert.h"

namespace host::lua {
namespace {
int Answer(lua_State* L) {
    const char* a = lua_tostring(L, 1);
    if (lua_type(L, 1) != LUA_TSTRING || !QueueAnswer(a))
        Fail("host.answer expects \"Yes\", \"No\", \"OK\" or \"Cancel\", got " + Describe(L, 1));
    return 0;
}

int Messages(lua_State* L) {
    const auto& ms = host::Messages();
    lua_createtable(L, int(ms.size()), 0);
    for (size_t i = 0; i < ms.size(); ++i) {
        lua_createtable(L, 0, 5);
        lua_pushstring(L, ms[i].text.c_str());
        lua_setfield(L, -2, "text");
        lua_pushstring(L, ms[i].caption.c_str());
        lua_setfield(L, -2, "caption");
        lua_pushstring(L, ms[i].buttons.c_str());
        lua_setfield(L, -2, "buttons");
        lua_pushstring(L, ms[i].icon.c_str());
        lua_setfield(L, -2, "icon");
        lua_pushstring(L, ms[i].answer.c_str());
        lua_setfield(L, -2, "answer");
        lua_rawseti(L, -2, lua_Integer(i + 1));
    }
    return 1;
}

void PushStrings(lua_State* L, const std::vector<std::string>& v) {
    lua_createtable(L, int(v.size()), 0);
    for (size_t i = 0; i < v.size(); ++i) {
        lua_pushstring(L, v[i].c_str());
        lua_rawseti(L, -2, lua_Integer(i + 1));
    }
}

int StatusFn(lua_State* L) {
    const StatusRecord& s = Status();
    lua_createtable(L, 0, 12);
    lua_pushstring(L, s.prompts.empty() ? "" : s.prompts.back().c_str());
    lua_setfield(L, -2, "prompt");
    PushStrings(L, s.prompts);
    lua_setfield(L, -2, "prompts");
    PushStrings(L, s.tempPrompts);
    lua_setfield(L, -2, "tempPrompts");
    lua_createtable(L, int(s.tempPromptTimes.size()), 0);
    for (size_t i = 0; i < s.tempPromptTimes.size(); ++i) {
        lua_pushinteger(L, s.tempPromptTimes[i]);
        lua_rawseti(L, -2, lua_Integer(i + 1));
    }
    lua_setfield(L, -2, "tempPromptTimes");
    lua_pushinteger(L, s.lastProgress);
    lua_setfield(L, -2, "progressPercent");
    PushStrings(L, s.progressTitles);
    lua_setfield(L, -2, "progress");
    lua_pushinteger(L, s.redraws);
    lua_setfield(L, -2, "redraws");
    lua_pushinteger(L, HostAssertCount());
    lua_setfield(L, -2, "assertions");
    PushStrings(L, s.errors);
    lua_setfield(L, -2, "errors");
    PushStrings(L, s.warnings);
    lua_setfield(L, -2, "warnings");
    PushStrings(L, s.cursors);
    lua_setfield(L, -2, "cursors");
    return 1;
}

int CancelProgress(lua_State* L) {
    CancelProgressAfter(lua_isnoneornil(L, 1) ? -1 : CheckInt(L, 1, "host.cancelProgress"));
    return 0;
}
}  // namespace

const luaL_Reg* MessageFunctions() {
    static const luaL_Reg fns[] = {{"answer", Guard<Answer>},
                                   {"messages", Guard<Messages>},
                                   {"status", Guard<StatusFn>},
                                   {"cancelProgress", Guard<CancelProgress>},
                                   {nullptr, nullptr}};
    return fns;
}
}  // namespace host::lua
