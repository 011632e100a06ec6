// host.viewport, host.setViewport, host.zoomExtents, host.toScreen,
// host.toWorld, host.viewportImage and host.snap: the four views, what they
// show, where a pixel lies and snapping.
#include "LuaHostLib.h"
#include "LuaValues.h"
#include "LuaViewArgs.h"
#include "hostapp/views/ViewportPictures.h"
#include "hostapp/views/Viewports.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include <cmath>
#include <cstring>

namespace host::lua {
// A string goes to the name lookup; an integer n from 1 to NumViewports() becomes index n - 1, so
// view 4 answers 3. What fits no view, an unknown name included, drops to the Fail at the end,
// which must not return, since no value follows it.
int CheckView(lua_State* L, int idx, const char* fn) {
    if (lua_isnoneornil(L, idx)) return ActiveViewport();
    if (lua_type(L, idx) == LUA_TSTRING) {
        const int i = ViewportByName(lua_tostring(L, idx));
        if (i >= 0) return i;
    } else if (lua_isinteger(L, idx)) {
        // Only Lua's integer subtype gets here, so 2.0 is refused as well as 2.5. The range is
        // tested before the cast to int could cut a huge number down to a valid index.
        const lua_Integer n = lua_tointeger(L, idx);
        if (n >= 1 && n <= NumViewports()) return int(n - 1);
    }
    Fail(std::string(fn) + " expects a view (1 to 4, or \"Top\", \"Front\", \"Left\", \"Perspective\"), got " +
         Describe(L, idx));
}

IPoint2 CheckPixel(lua_State* L, int idx, const char* fn) {
    const float x = CheckFloat(L, idx, std::string(fn) + " x"), y = CheckFloat(L, idx + 1, std::string(fn) + " y");
    // isfinite is needed because NaN passes both fabs comparisons. The limit keeps the rounded
    // values well inside int, while pixels outside the view, negative ones included, are still
    // accepted.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6f || std::fabs(y) > 1e6f)
        Fail(std::string(fn) + ": the position is too far off the view");
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return IPoint2(int(std::lround(x)), int(std::lround(y)));
}

namespace {
TimeValue Now() { return GetCOREInterface()->GetTime(); }

// Expects the table on top of the stack. Pushing the number moves the table to -2, and
// lua_setfield pops the number again, so calls can follow one another.
void SetNumber(lua_State* L, const char* key, double v) {
    lua_pushnumber(L, v);
    lua_setfield(L, -2, key);
}

int ViewportInfo(lua_State* L) {
    const int i = CheckView(L, 1, "host.viewport");
    ViewExp* v = GetViewport(i);
    const view::ViewProjection vp = ViewportProjection(i, Now());
    const UserView u = GetUserView(i);
    lua_createtable(L, 0, 14);
    lua_pushinteger(L, i + 1);
    lua_setfield(L, -2, "number");
    lua_pushstring(L, ViewportName(i));
    lua_setfield(L, -2, "name");
    lua_pushinteger(L, vp.width);
    lua_setfield(L, -2, "width");
    lua_pushinteger(L, vp.height);
    lua_setfield(L, -2, "height");
    lua_pushboolean(L, v->IsWire());
    lua_setfield(L, -2, "wire");
    lua_pushboolean(L, v->IsPerspView());
    lua_setfield(L, -2, "perspective");
    PushAnimatable(L, v->GetViewCamera());
    lua_setfield(L, -2, "camera");
    lua_pushboolean(L, i == ActiveViewport());
    lua_setfield(L, -2, "active");
    PushPoint3(L, u.target);
    lua_setfield(L, -2, "target");
    SetNumber(L, "span", u.span);
    SetNumber(L, "distance", u.distance);
    SetNumber(L, "azimuth", u.azimuth);
    SetNumber(L, "elevation", u.elevation);
    SetNumber(L, "fov", u.fov);
    return 1;
}

// Collects the settings in copies that start from the view's present state, so keys left out keep
// their values, and applies them after the whole table has passed. A bad value or an unknown key
// therefore changes nothing, in whatever order lua_next visits the keys.
int SetViewport(lua_State* L) {
    const int i = CheckView(L, 1, "host.setViewport");
    if (!lua_istable(L, 2)) Fail("host.setViewport expects a view and a table of settings, got " + Describe(L, 2));
    const view::ViewProjection vp = ViewportProjection(i, Now());
    int width = vp.width, height = vp.height;
    UserView u = GetUserView(i);
    bool wire = GetViewport(i)->IsWire();
    lua_pushnil(L);
    while (lua_next(L, 2)) {
        // lua_tostring would turn a number key into a string in place, which confuses the next
        // lua_next, so it is called for string keys alone.
        const char* key = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "";
        const std::string what = std::string("host.setViewport ") + key;
        auto positive = [&](float v) {
            // Written as !(v > 0) so that NaN fails too; isfinite then stops infinity.
            if (!(v > 0) || !std::isfinite(v)) Fail(what + " must be a positive number");
            return v;
        };
        if (!std::strcmp(key, "width")) width = CheckInt(L, -1, what);
        else if (!std::strcmp(key, "height")) height = CheckInt(L, -1, what);
        else if (!std::strcmp(key, "wire")) wire = CheckBool(L, -1, what);
        else if (!std::strcmp(key, "target")) u.target = CheckPoint3(L, -1, what);
        else if (!std::strcmp(key, "span")) u.span = positive(CheckFloat(L, -1, what));
        else if (!std::strcmp(key, "distance")) u.distance = positive(CheckFloat(L, -1, what));
        else if (!std::strcmp(key, "azimuth")) u.azimuth = CheckFloat(L, -1, what);
        else if (!std::strcmp(key, "elevation")) {
            u.elevation = CheckFloat(L, -1, what);
            // The bounds themselves are allowed. NaN makes the comparison false and is refused as
            // well.
            if (!(std::fabs(u.elevation) <= 89.9f)) Fail(what + " must lie between -89.9 and 89.9 degrees");
        } else if (!std::strcmp(key, "fov")) {
            u.fov = CheckFloat(L, -1, what);
            // Here the bounds are excluded: 179 is refused, 178.9 is taken.
            if (!(u.fov > 0.1f && u.fov < 179)) Fail(what + " must lie between 0.1 and 179 degrees");
        } else {
            Fail(std::string("host.setViewport: unknown setting \"") + key +
                 "\" (width, height, wire, target, span, distance, azimuth, elevation, fov)");
        }
        // Drops the value and leaves the key, from which lua_next finds the following pair.
        lua_pop(L, 1);
    }
    // The size goes first because it can still be refused; the wire mode and the user view are
    // then left untouched.
    if (!SetViewportSize(i, width, height))
        Fail("host.setViewport: a view is 1 to " + std::to_string(kMaxViewportSide) + " pixels a side, not " +
             std::to_string(width) + "x" + std::to_string(height));
    SetViewportWire(i, wire);
    SetUserView(i, u);
    return 0;
}

int ZoomExtentsFn(lua_State* L) {
    // Nothing or nil means every view here, where CheckView would take it as the active one, so it
    // is tested first.
    if (lua_isnoneornil(L, 1)) {
        for (int i = 0; i < NumViewports(); ++i) ZoomExtents(i, Now());
    } else {
        ZoomExtents(CheckView(L, 1, "host.zoomExtents"), Now());
    }
    return 0;
}

int ToScreen(lua_State* L) {
    const int i = CheckView(L, 1, "host.toScreen");
    const Point3 p = CheckPoint3(L, 2, "host.toScreen point");
    const view::ScreenPoint s = view::projectWorld(ViewportProjection(i, Now()), p);
    // A script gets a single nil for a point not in front of the view and two numbers otherwise,
    // so testing the first result is enough.
    if (!s.inFront) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushnumber(L, s.x);
    lua_pushnumber(L, s.y);
    return 2;
}

int ToWorld(lua_State* L) {
    const int i = CheckView(L, 1, "host.toWorld");
    const IPoint2 p = CheckPixel(L, 2, "host.toWorld");
    ViewExp* v = GetViewport(i);
    Matrix3 plane;
    v->GetConstructionTM(plane);
    // GetPointOnCP answers in the construction plane's own coordinates; the plane's matrix takes
    // the point to the world.
    PushPoint3(L, v->GetPointOnCP(p) * plane);
    return 1;
}

int ViewportImage(lua_State* L) {
    const int i = CheckView(L, 1, "host.viewportImage");
    if (lua_type(L, 2) != LUA_TSTRING) Fail("host.viewportImage expects a view and a file name, got " + Describe(L, 2));
    std::string error;
    if (!WriteViewportPicture(i, lua_tostring(L, 2), error)) Fail("host.viewportImage: " + error);
    return 0;
}

int Snap(lua_State* L) {
    SnapSettings& s = Snapping();
    if (!lua_isnoneornil(L, 1)) {
        if (!lua_istable(L, 1)) Fail("host.snap expects a table of settings, got " + Describe(L, 1));
        // Edits a copy, so that a setting refused halfway leaves the shared settings as they were.
        SnapSettings n = s;
        lua_pushnil(L);
        while (lua_next(L, 1)) {
            const char* key = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "";
            const std::string what = std::string("host.snap ") + key;
            if (!std::strcmp(key, "on")) n.on = CheckBool(L, -1, what);
            else if (!std::strcmp(key, "vertices")) n.vertices = CheckBool(L, -1, what);
            else if (!std::strcmp(key, "spacing")) {
                n.spacing = CheckFloat(L, -1, what);
                if (!(n.spacing > 0) || !std::isfinite(n.spacing)) Fail(what + " must be a positive number");
            } else if (!std::strcmp(key, "strength")) {
                n.strength = CheckInt(L, -1, what);
                if (n.strength < 1 || n.strength > 1000) Fail(what + " must be 1 to 1000 pixels");
            } else {
                Fail(std::string("host.snap: unknown setting \"") + key + "\" (on, spacing, vertices, strength)");
            }
            lua_pop(L, 1);
        }
        s = n;
    }
    // Built from s after the assignment, so a call with settings answers the new values and one
    // without answers the present ones.
    lua_createtable(L, 0, 4);
    lua_pushboolean(L, s.on);
    lua_setfield(L, -2, "on");
    SetNumber(L, "spacing", s.spacing);
    lua_pushboolean(L, s.vertices);
    lua_setfield(L, -2, "vertices");
    lua_pushinteger(L, s.strength);
    lua_setfield(L, -2, "strength");
    return 1;
}

}  // namespace

// The table is static because the pointer outlives the call; the pair of nulls marks its end.
const luaL_Reg* ViewportFunctions() {
    static const luaL_Reg fns[] = {{"viewport", Guard<ViewportInfo>},
                                   {"setViewport", Guard<SetViewport>},
                                   {"zoomExtents", Guard<ZoomExtentsFn>},
                                   {"toScreen", Guard<ToScreen>},
                                   {"toWorld", Guard<ToWorld>},
                                   {"viewportImage", Guard<ViewportImage>},
                                   {"snap", Guard<Snap>},
                                   {nullptr, nullptr}};
    return fns;
}
}  // namespace host::lua
