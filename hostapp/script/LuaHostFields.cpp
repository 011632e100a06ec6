// The host table's fields: host.time (frames), host.animate,
// host.animationRange, host.appID, host.activeCamera (the node the active
// view looks through), host.activeViewport (1..4), host.ambient and
// host.background (the render environment), host.command and
// host.sceneFile (read only).
#include "LuaHostLib.h"
#include "LuaValues.h"
#include "hostapp/render/RenderEnvironment.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/runtime/ScenePaths.h"
#include "hostapp/views/Viewports.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/ViewExp.h"
#include <cstring>

namespace host::lua {
// Lua calls this as __index, so only for names that are not stored in the host table itself. A
// field missing from the chain below reads as nil without an error, while HostNewIndex refuses an
// unknown name.
int HostIndex(lua_State* L) {
    const char* key = lua_tostring(L, 2);
    Interface* ip = GetCOREInterface();
    if (key && !std::strcmp(key, "time")) {
        TimeValue t = ip->GetTime();
        // A time that falls on a frame goes out as a Lua integer and one between frames as a
        // fraction: frame 2 gives 2, and halfway to frame 3 gives 2.5.
        if (t % kDefaultTicksPerFrame == 0) lua_pushinteger(L, t / kDefaultTicksPerFrame);
        else lua_pushnumber(L, double(t) / kDefaultTicksPerFrame);
    } else if (key && !std::strcmp(key, "animate")) {
        lua_pushboolean(L, ip->GetAnimateButtonState());
    } else if (key && !std::strcmp(key, "appID")) {
        lua_pushinteger(L, ip->GetAppID());
    } else if (key && !std::strcmp(key, "activeCamera")) {
        ViewExp* vpt = ip->GetActiveViewport();
        PushAnimatable(L, vpt ? vpt->GetViewCamera() : nullptr);
        // The view goes back only after its camera has been read from it, so an early return
        // between the two calls would leave the view unreleased.
        ip->ReleaseViewport(vpt);
    } else if (key && !std::strcmp(key, "activeViewport")) {
        // Views count from 0 inside the host and from 1 in scripts; HostNewIndex takes the 1 off
        // again.
        lua_pushinteger(L, ActiveViewport() + 1);
    } else if (key && !std::strcmp(key, "animationRange")) {
        Interval r = ip->GetAnimRange();
        lua_createtable(L, 2, 0);
        // Integer division drops any part of a frame toward zero, so a range starting at frame 2.5
        // reads as 2. Unlike host.time, this field has no fractions.
        lua_pushinteger(L, r.Start() / kDefaultTicksPerFrame);
        lua_rawseti(L, -2, 1);
        lua_pushinteger(L, r.End() / kDefaultTicksPerFrame);
        lua_rawseti(L, -2, 2);
    } else if (key && !std::strcmp(key, "ambient")) {
        const Color& c = Environment().ambient;
        // Red, green and blue travel as the x, y and z of a point.
        PushPoint3(L, Point3(c.r, c.g, c.b));
    } else if (key && !std::strcmp(key, "background")) {
        const Color& c = Environment().background;
        PushPoint3(L, Point3(c.r, c.g, c.b));
    } else if (key && !std::strcmp(key, "command")) {
        // Pushes nil by itself when the registry holds nothing under this key.
        lua_getfield(L, LUA_REGISTRYINDEX, kCommandKey);
    } else if (key && !std::strcmp(key, "sceneFile")) {
        if (SceneFile().empty()) lua_pushnil(L);
        else lua_pushstring(L, SceneFile().c_str());
    } else {
        lua_pushnil(L);
    }
    return 1;
}

// Lua calls this as __newindex with the table, the key and the value at index 3. Fields are not
// stored in the table, so a second assignment to host.time comes here as the first did. A name
// that is already in the table, such as one of the library's functions, is overwritten directly
// and does not reach this code.
int HostNewIndex(lua_State* L) {
    const char* key = lua_tostring(L, 2);
    Interface* ip = GetCOREInterface();
    if (key && !std::strcmp(key, "time")) {
        ip->SetTime(FrameArg(L, 3, "host.time"));
    } else if (key && !std::strcmp(key, "animate")) {
        ip->SetAnimateButtonState(CheckBool(L, 3, "host.animate"));
    } else if (key && !std::strcmp(key, "appID")) {
        int id = CheckInt(L, 3, "host.appID");
        // The check comes before the cast to DWORD, so a negative number is refused and cannot
        // turn into a large id.
        if (id != int(kAPP_MAX) && id != int(kAPP_VIZR))
            Fail("host.appID expects 1 (the full host) or 2 (the render-only host)");
        SetAppID(DWORD(id));
    } else if (key && !std::strcmp(key, "activeCamera")) {
        // nil bypasses CheckNode and reaches SetViewportCamera as a null node.
        INode* n = lua_isnil(L, 3) ? nullptr : CheckNode(L, 3, "host.activeCamera");
        SetViewportCamera(ActiveViewport(), n);
    } else if (key && !std::strcmp(key, "activeViewport")) {
        int i = CheckInt(L, 3, "host.activeViewport");
        // The message repeats the script's own number: with four views, 5 is tried as view 4 and
        // reported as 5.
        if (!SetActiveViewport(i - 1))
            Fail("host.activeViewport expects a view number from 1 to " + std::to_string(NumViewports()) + ", got " +
                 std::to_string(i));
    } else if (key && !std::strcmp(key, "animationRange")) {
        if (!lua_istable(L, 3)) Fail("host.animationRange expects {first, last}, got " + Describe(L, 3));
        // Both entries stay on the stack, the first frame at -2 and the last at -1, which is where
        // the two checks read them.
        lua_geti(L, 3, 1);
        lua_geti(L, 3, 2);
        int a = CheckInt(L, -2, "host.animationRange first frame"),
            b = CheckInt(L, -1, "host.animationRange last frame");
        // Equal frames pass, so {5, 5} is a range of one frame, while {5, 4} is refused.
        if (b < a) Fail("host.animationRange: the last frame comes before the first");
        ip->SetAnimRange(Interval(FrameTicks(a, "host.animationRange first frame"),
                                  FrameTicks(b, "host.animationRange last frame")));
    } else if (key && (!std::strcmp(key, "ambient") || !std::strcmp(key, "background"))) {
        (!std::strcmp(key, "ambient") ? Environment().ambient : Environment().background) =
            CheckColor(L, 3, std::string("host.") + key);
    } else {
        // The read-only fields command and sceneFile end here too, as no branch above takes them.
        Fail(std::string("host has no settable field '") + (key ? key : "?") + "'");
    }
    return 0;
}
}  // namespace host::lua
