// host.splines and host.polyShape: the knots of a Line, and any shape as the
// polylines it hands its users.
#include "LuaHostLib.h"
#include "LuaValues.h"
#include "hostapp/scene/EditableSplines.h"
#include "shared/host/INode.h"
#include "shared/host/Shape.h"

namespace host::lua {
namespace {
// The object of a node (its base object) or the object itself.
Object* ObjectArg(lua_State* L, int idx, const char* fn) {
    // Absent and nil arguments become null here because ToAnimatable maps nil to null but fails on
    // an absent one. Both callers turn null into their own message.
    Animatable* a = lua_isnoneornil(L, idx) ? nullptr : ToAnimatable(L, idx, fn);
    // A node without an object gives null too, which the callers report as a wrong argument.
    if (auto* n = dynamic_cast<INode*>(a)) return n->GetObjectRef() ? n->GetObjectRef()->FindBaseObject() : nullptr;
    return dynamic_cast<Object*>(a);
}

// Leaves one new array on top of the stack, where the callers' lua_setfield expects it.
void PushPoints(lua_State* L, const std::vector<Point3>& pts) {
    lua_createtable(L, int(pts.size()), 0);
    for (size_t i = 0; i < pts.size(); ++i) {
        PushPoint3(L, pts[i]);
        lua_rawseti(L, -2, lua_Integer(i + 1));
    }
}

// {{points = {{x, y, z}, ...}, closed = bool}, ...}
std::vector<Spline> CheckSplines(lua_State* L, int idx) {
    if (!lua_istable(L, idx)) Fail("host.splines expects a list of splines {points = {...}, closed = }, got " +
                                   Describe(L, idx));
    std::vector<Spline> out;
    // A hole in the list reads as nil and fails the table test below; an empty list yields an
    // empty vector.
    const lua_Integer n = luaL_len(L, idx);
    for (lua_Integer i = 1; i <= n; ++i) {
        const std::string what = "host.splines: spline " + std::to_string(i);
        lua_rawgeti(L, idx, i);
        // Taken as an absolute index because the fields pushed next would shift a relative one.
        const int sp = lua_gettop(L);
        if (!lua_istable(L, sp)) Fail(what + " must be a table {points = {...}, closed = }, got " + Describe(L, sp));
        Spline s;
        lua_getfield(L, sp, "closed");
        // An absent closed field means an open spline.
        s.closed = !lua_isnil(L, -1) && CheckBool(L, -1, what + " closed");
        lua_pop(L, 1);
        lua_getfield(L, sp, "points");
        const int pts = lua_gettop(L);
        if (!lua_istable(L, pts)) Fail(what + " needs its points, a list of {x, y, z}");
        const lua_Integer np = luaL_len(L, pts);
        for (lua_Integer k = 1; k <= np; ++k) {
            lua_rawgeti(L, pts, k);
            s.knots.push_back(CheckPoint3(L, -1, what + " point " + std::to_string(k)));
            lua_pop(L, 1);
        }
        // Drops the points table and the spline table, so each round leaves the stack as it found
        // it.
        lua_pop(L, 2);
        out.push_back(std::move(s));
    }
    return out;
}

int Splines(lua_State* L) {
    auto* line = dynamic_cast<EditableSplines*>(ObjectArg(L, 1, "host.splines"));
    if (!line) Fail("host.splines expects a Line (or its node), got " + Describe(L, 1));
    // CheckSplines finishes the whole list before SetSplines runs, so a bad point in spline 3
    // raises an error with the line unchanged.
    if (!lua_isnoneornil(L, 2)) line->SetSplines(CheckSplines(L, 2));
    // Read back after the set, so the script gets what the object holds and not the table it
    // passed in.
    const std::vector<Spline> splines = line->GetSplines();
    lua_createtable(L, int(splines.size()), 0);
    for (size_t i = 0; i < splines.size(); ++i) {
        lua_createtable(L, 0, 2);
        PushPoints(L, splines[i].knots);
        lua_setfield(L, -2, "points");
        lua_pushboolean(L, splines[i].closed);
        lua_setfield(L, -2, "closed");
        lua_rawseti(L, -2, lua_Integer(i + 1));
    }
    return 1;
}

int PolyShapeFn(lua_State* L) {
    Object* obj = ObjectArg(L, 1, "host.polyShape");
    // The static_cast relies on IsShapeObject being true just for ShapeObject instances; a null
    // object falls through to the same error.
    auto* shape = obj && obj->IsShapeObject() ? static_cast<ShapeObject*>(obj) : nullptr;
    if (!shape) Fail("host.polyShape expects a shape (or its node), got " + Describe(L, 1));
    PolyShape ps;
    shape->MakePolyShape(FrameArg(L, 2, "host.polyShape"), ps);
    lua_createtable(L, ps.NumLines(), 0);
    for (int i = 0; i < ps.NumLines(); ++i) {
        const PolyLine& line = ps.Line(i);
        lua_createtable(L, 0, 3);
        PushPoints(L, line.Points());
        lua_setfield(L, -2, "points");
        lua_pushboolean(L, line.IsClosed());
        lua_setfield(L, -2, "closed");
        lua_pushnumber(L, line.CurveLength());
        lua_setfield(L, -2, "length");
        lua_rawseti(L, -2, lua_Integer(i + 1));
    }
    return 1;
}

}  // namespace

const luaL_Reg* ShapeFunctions() {
    // Static because the caller keeps a pointer into the table. Guard turns the exceptions thrown
    // by Fail into Lua errors, and the null pair ends the list.
    static const luaL_Reg fns[] = {{"splines", Guard<Splines>}, {"polyShape", Guard<PolyShapeFn>}, {nullptr, nullptr}};
    return fns;
}
}  // namespace host::lua
