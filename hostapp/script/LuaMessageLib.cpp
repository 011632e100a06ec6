// host.answer, host.messages, host.answerByName, host.byNameDialogs,
// host.selectByName,
// host.status and host.cancelProgress: message boxes and select-by-name
// dialogs answered from queues, the status line and the progress display.
#include "LuaHostLib.h"
#include "LuaValues.h"
#include "hostapp/editing/HitByNameDialog.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/ui/MessageBoxes.h"
#include "shared/host/Assert.h"
#include "shared/host/HitByName.h"
#include "shared/host/Interface.h"

namespace host::lua {
namespace {
int Answer(lua_State* L) {
    const char* a = lua_tostring(L, 1);
    // For nil or a table lua_tostring gives null, and the type test then stops the condition
    // before QueueAnswer sees it. A number has already been turned into a string in place by the
    // line above, so there QueueAnswer decides.
    if (lua_type(L, 1) != LUA_TSTRING || !QueueAnswer(a))
        Fail("host.answer expects \"Yes\", \"No\", \"OK\" or \"Cancel\", got " + Describe(L, 1));
    return 0;
}

int Messages(lua_State* L) {
    // The host:: prefix is needed, since the plain name would find this very function. The record
    // is only read, so asking twice gives the same messages again.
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

// Leaves one new list on top of the stack, counted from 1. An empty vector gives an empty table
// and not nil, so scripts can take its length without a test.
void PushStrings(lua_State* L, const std::vector<std::string>& v) {
    lua_createtable(L, int(v.size()), 0);
    for (size_t i = 0; i < v.size(); ++i) {
        lua_pushstring(L, v[i].c_str());
        lua_rawseti(L, -2, lua_Integer(i + 1));
    }
}

// The next select-by-name dialog's answer: the names to tick, in order, or
// "Cancel". Names of no node are refused here; names of nodes the dialog
// does not offer are left unticked when it opens (with a warning).
int AnswerByName(lua_State* L) {
    // The answer is built completely before it is queued. If the third name is wrong, the error
    // leaves nothing of the first two behind in the queue.
    ByNameAnswer a;
    if (lua_type(L, 1) == LUA_TSTRING && std::string(lua_tostring(L, 1)) == "Cancel") {
        a.cancel = true;
    } else if (lua_istable(L, 1)) {
        // An empty list is a valid answer: it queues no names with cancel left unset, which
        // differs from answering "Cancel".
        const lua_Integer n = luaL_len(L, 1);
        for (lua_Integer i = 1; i <= n; ++i) {
            lua_rawgeti(L, 1, i);
            if (lua_type(L, -1) != LUA_TSTRING)
                Fail("host.answerByName expects node names, got " + Describe(L, -1) + " at " + std::to_string(i));
            // The text is copied before the pop, because Lua guarantees the pointer only while the
            // value is on the stack.
            std::string name = lua_tostring(L, -1);
            lua_pop(L, 1);
            // The lookup only tests that the name exists now. The queue keeps names and not node
            // pointers.
            if (!GetCOREInterface()->GetINodeByName(name.c_str()))
                Fail("host.answerByName: the scene has no node \"" + name + "\"");
            a.names.push_back(std::move(name));
        }
    } else {
        Fail("host.answerByName expects a list of node names or \"Cancel\", got " + Describe(L, 1));
    }
    QueueByNameAnswer(std::move(a));
    return 0;
}

// The host's own Select by Name: the ticked nodes become the selection.
class SelectObjectsByName : public HitByNameDlgCallback {
public:
    const TCHAR* dialogTitle() override { return "Select Objects"; }
    const TCHAR* buttonText() override { return "Select"; }
    // Both optional hooks are declined, so this class contributes nothing but the two texts.
    BOOL useFilter() override { return FALSE; }
    BOOL useProc() override { return FALSE; }
};

// The callback object lives on this function's stack, which is enough for the length of the dialog
// call. The script gets that call's result as a boolean.
int SelectByName(lua_State* L) {
    SelectObjectsByName dlg;
    lua_pushboolean(L, GetCOREInterface()->DoHitByNameDialog(&dlg));
    return 1;
}

// Gives one record per dialog in the order the host lists them. The nested lists rely on
// PushStrings leaving exactly one table on top, so that the record is at -2 when lua_setfield
// runs.
int ByNameDialogsFn(lua_State* L) {
    const auto& ds = ByNameDialogs();
    lua_createtable(L, int(ds.size()), 0);
    for (size_t i = 0; i < ds.size(); ++i) {
        lua_createtable(L, 0, 7);
        lua_pushstring(L, ds[i].title.c_str());
        lua_setfield(L, -2, "title");
        lua_pushstring(L, ds[i].button.c_str());
        lua_setfield(L, -2, "button");
        lua_pushboolean(L, ds[i].singleSelect);
        lua_setfield(L, -2, "singleSelect");
        PushStrings(L, ds[i].offered);
        lua_setfield(L, -2, "offered");
        PushStrings(L, ds[i].chosen);
        lua_setfield(L, -2, "chosen");
        PushStrings(L, ds[i].refused);
        lua_setfield(L, -2, "refused");
        lua_pushstring(L, ds[i].answer.c_str());
        lua_setfield(L, -2, "answer");
        lua_rawseti(L, -2, lua_Integer(i + 1));
    }
    return 1;
}

// Builds a fresh table on each call, so a script holds a snapshot that does not follow later
// changes and must call again to see them.
int StatusFn(lua_State* L) {
    const StatusRecord& s = Status();
    lua_createtable(L, 0, 12);
    // The newest prompt is the last entry of prompts; with none recorded it is an empty string,
    // not nil.
    lua_pushstring(L, s.prompts.empty() ? "" : s.prompts.back().c_str());
    lua_setfield(L, -2, "prompt");
    PushStrings(L, s.prompts);
    lua_setfield(L, -2, "prompts");
    PushStrings(L, s.tempPrompts);
    lua_setfield(L, -2, "tempPrompts");
    // These are numbers, so they need their own loop in place of PushStrings.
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
    // The assertion count comes from its own counter and is not part of the status record.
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
    // Both a missing argument and nil are passed on as -1; anything else must get through
    // CheckInt.
    CancelProgressAfter(lua_isnoneornil(L, 1) ? -1 : CheckInt(L, 1, "host.cancelProgress"));
    return 0;
}
}  // namespace

const luaL_Reg* MessageFunctions() {
    // Guard wraps each function at compile time, so the table holds plain C function pointers. The
    // closing null pair is what ends the list for luaL_setfuncs.
    static const luaL_Reg fns[] = {{"answer", Guard<Answer>},
                                   {"messages", Guard<Messages>},
                                   {"answerByName", Guard<AnswerByName>},
                                   {"byNameDialogs", Guard<ByNameDialogsFn>},
                                   {"selectByName", Guard<SelectByName>},
                                   {"status", Guard<StatusFn>},
                                   {"cancelProgress", Guard<CancelProgress>},
                                   {nullptr, nullptr}};
    return fns;
}
}  // namespace host::lua
