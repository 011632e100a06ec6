/*
 * Converts values between Lua and the host in both directions: numbers, points, colours, object
 * handles, block parameters and the arguments and results of published functions. The checking
 * functions throw through Fail on bad input, so they must run beneath a handler such as Guard. A
 * handle pairs a pointer with a serial, and a registry table keyed by that serial lets
 * PushAnimatable return the handle it made before. SetParam and PushParam split table parameters
 * into elements for SetOne and PushOne, which also convert between the script's degrees and
 * percent and the block's radians and fractions. CheckFPValue and PushFPValue treat function
 * values much the same way but without converting units.
 */
#include "LuaValues.h"
#include "hostapp/params/ParamBlock.h"
#include "hostapp/params/ParamRange.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/runtime/Registry.h"
#include "hostapp/runtime/TimeRange.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/Mtl.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

namespace host::lua {
namespace {
constexpr float kPi = 3.14159265358979f;
const char* kHandleCache = "cardelhost.handles";

bool IsIntegral(double d) { return std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 2147483648.0; }

// A Lua number as a float: numbers beyond float's range become infinities
// rather than an undefined conversion.
float ToFloat(double d) {
    // NaN and infinities skip this branch and keep their nature in the plain cast, so callers that
    // can't take them must test for them.
    if (std::isfinite(d) && std::fabs(d) > double(FLT_MAX))
        return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return float(d);
}

// Reads field i (1-based) or the named field of a table at idx.
bool Component(lua_State* L, int idx, int i, const char* name, const char* alt, double& out) {
    // Tries the position, then the name, then the alternative name, popping each miss so that one
    // value is left for the final pop. Each component is looked up by itself, so {1, y = 2, b = 3}
    // reads as 1, 2, 3. The type test is strict: a numeric string doesn't count.
    bool ok = false;
    if (lua_geti(L, idx, i) == LUA_TNUMBER) ok = true;
    else {
        lua_pop(L, 1);
        if (lua_getfield(L, idx, name) == LUA_TNUMBER) ok = true;
        else {
            lua_pop(L, 1);
            ok = lua_getfield(L, idx, alt) == LUA_TNUMBER;
        }
    }
    if (ok) out = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return ok;
}

// A number as a script writes it: 10, 2.5, 359.
std::string Number(double d) {
    if (std::isnan(d)) return "nan";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", d);
    return buf;
}
}  // namespace

std::string NumberText(double v) {
    // The C library may print a NaN with a sign or other additions, so it is spelled out here.
    if (std::isnan(v)) return "nan";
    char buf[64];
    // Whole numbers below 1e15 print all their digits: 1234567890 stays as it is, where %.9g would
    // give 1.23456789e+09. Infinity fails the size test and goes to %.9g.
    if (v == std::floor(v) && std::fabs(v) < 1e15) std::snprintf(buf, sizeof buf, "%.0f", v);
    else std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

std::string Describe(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
    case LUA_TNUMBER: {
        // Lua integers are printed as integers because a double can't hold every 64-bit value
        // exactly.
        if (!lua_isinteger(L, idx)) return NumberText(lua_tonumber(L, idx));
        char buf[64];
        std::snprintf(buf, sizeof buf, "%lld", (long long)lua_tointeger(L, idx));
        return buf;
    }
    case LUA_TSTRING: return std::string("string \"") + lua_tostring(L, idx) + "\"";
    case LUA_TUSERDATA:
        if (IsHandle(L, idx)) {
            auto* h = static_cast<Handle*>(lua_touserdata(L, idx));
            // Must come before any use of h->anim, since the pointer dangles once the object is
            // deleted and even a dynamic_cast would then be undefined.
            if (!host::IsAlive(h->anim, h->serial)) return "a deleted object";
            if (auto* n = dynamic_cast<INode*>(h->anim)) return std::string("node ") + n->GetName();
            return ClassNameOf(h->anim) + " object";
        }
        return "userdata";
    default: return luaL_typename(L, idx);
    }
}

std::string ClassNameOf(Animatable* a) {
    MSTR s;
    a->GetClassName(s);
    return s.empty() ? "object" : s;
}

void PushAnimatable(lua_State* L, Animatable* a) {
    if (!a) {
        lua_pushnil(L);
        return;
    }
    // The cache is created on first use. From here on it sits on the stack below the handle and
    // has to be removed before returning.
    if (lua_getfield(L, LUA_REGISTRYINDEX, kHandleCache) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_newtable(L);
        // Weak values keep the cache from holding handles alive. Once a script drops a handle it
        // can be collected, and the next push makes a new one.
        lua_pushstring(L, "v");
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
        lua_pushvalue(L, -1);
        lua_setfield(L, LUA_REGISTRYINDEX, kHandleCache);
    }
    // The serial is the key and not the address, because an address can be reused while a script
    // still holds the handle of the deleted object.
    lua_Integer key = lua_Integer(a->HostSerial());
    if (lua_geti(L, -1, key) == LUA_TUSERDATA) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    auto* h = static_cast<Handle*>(lua_newuserdatauv(L, sizeof(Handle), 0));
    h->anim = a;
    h->serial = a->HostSerial();
    // The metatable marks the userdata as a handle: IsHandle accepts these two and nothing else.
    luaL_setmetatable(L, dynamic_cast<INode*>(a) ? kNodeMeta : kObjectMeta);
    // The copy goes into the cache, which lies at -3 beneath the handle and its copy; the original
    // stays as the result.
    lua_pushvalue(L, -1);
    lua_seti(L, -3, key);
    lua_remove(L, -2);
}

bool IsHandle(lua_State* L, int idx) {
    return luaL_testudata(L, idx, kNodeMeta) || luaL_testudata(L, idx, kObjectMeta);
}

Animatable* ToAnimatable(lua_State* L, int idx, const char* what) {
    // Nil is a valid null here, so a caller that needs an object has to test the result itself.
    if (lua_isnil(L, idx)) return nullptr;
    if (!IsHandle(L, idx)) Fail(std::string(what) + " expects a node or an object, got " + Describe(L, idx));
    auto* h = static_cast<Handle*>(lua_touserdata(L, idx));
    if (!host::IsAlive(h->anim, h->serial)) Fail(std::string(what) + ": the object has been deleted");
    return h->anim;
}

INode* CheckNode(lua_State* L, int idx, const char* what) {
    // Nil and a live handle that isn't a node both end as null and share the message below, while
    // other values already fail inside ToAnimatable.
    auto* n = lua_isnil(L, idx) ? nullptr : dynamic_cast<INode*>(ToAnimatable(L, idx, what));
    if (!n) Fail(std::string(what) + " expects a node, got " + Describe(L, idx));
    return n;
}

void PushPoint3(lua_State* L, const Point3& p) {
    lua_createtable(L, 3, 0);
    lua_pushnumber(L, p.x);
    lua_rawseti(L, -2, 1);
    lua_pushnumber(L, p.y);
    lua_rawseti(L, -2, 2);
    lua_pushnumber(L, p.z);
    lua_rawseti(L, -2, 3);
}

Point3 CheckPoint3(lua_State* L, int idx, const std::string& what) {
    idx = lua_absindex(L, idx);
    double v[3];
    if (!lua_istable(L, idx) || !Component(L, idx, 1, "x", "r", v[0]) || !Component(L, idx, 2, "y", "g", v[1]) ||
        !Component(L, idx, 3, "z", "b", v[2]))
        Fail(what + " expects a table of three numbers {x, y, z}, got " + Describe(L, idx));
    return {ToFloat(v[0]), ToFloat(v[1]), ToFloat(v[2])};
}

Color CheckColor(lua_State* L, int idx, const std::string& what) {
    const Point3 p = CheckPoint3(L, idx, what);
    // upTo255 serves the message alone. {255, 128, 0} is refused with the hint to divide by 255,
    // {300, 0, 0} without it. NaN fails the comparisons and is refused as well.
    bool inRange = true, upTo255 = true;
    for (float c : {p.x, p.y, p.z}) {
        inRange = inRange && c >= 0 && c <= 1;
        upTo255 = upTo255 && c >= 0 && c <= 255;
    }
    if (!inRange)
        Fail(what + " expects a colour {r, g, b} with components from 0 to 1, got {" + Number(p.x) + ", " +
             Number(p.y) + ", " + Number(p.z) + "}" + (upTo255 ? " (divide 0 to 255 values by 255)" : ""));
    return Color(p.x, p.y, p.z);
}

float CheckFloat(lua_State* L, int idx, const std::string& what) {
    // Tests the type itself because lua_isnumber would also accept a string such as "10".
    if (lua_type(L, idx) != LUA_TNUMBER) Fail(what + " expects a number, got " + Describe(L, idx));
    return ToFloat(lua_tonumber(L, idx));
}

int CheckInt(lua_State* L, int idx, const std::string& what) {
    if (lua_type(L, idx) != LUA_TNUMBER) Fail(what + " expects an integer, got " + Describe(L, idx));
    const double d = lua_tonumber(L, idx);
    // Whole numbers that are too large, such as 3e9, get a message with the range; 2.5, NaN and
    // infinity fall to the plainer one below.
    if (std::isfinite(d) && d == std::floor(d) && !IsIntegral(d))
        Fail(what + " expects an integer from -2147483648 to 2147483647, got " + Describe(L, idx));
    if (!IsIntegral(d)) Fail(what + " expects an integer, got " + Describe(L, idx));
    return int(lua_tonumber(L, idx));
}

TimeValue FrameTicks(double frame, const std::string& what) {
    const double ticks = frame * kDefaultTicksPerFrame;
    // Written as a negated test so that NaN, for which both comparisons are false, is refused too.
    // It must precede llround, whose result is unspecified for values it can't represent.
    if (!(ticks >= double(kFirstTick) && ticks <= double(kLastTick)))
        Fail(what + " " + NumberText(frame) + " lies outside the frames the host holds (" +
             std::to_string(-kLastFrame) + " to " + std::to_string(kLastFrame) + ")");
    // Rounds to the nearest tick, so a product that lands just below a whole tick through
    // floating-point error doesn't lose one.
    return TimeValue(std::llround(ticks));
}

bool CheckBool(lua_State* L, int idx, const std::string& what) {
    if (lua_isboolean(L, idx)) return lua_toboolean(L, idx);
    // Of the numbers, 0 and 1 alone pass. Lua's own truth rule isn't used, since it counts 0 as
    // true.
    if (lua_type(L, idx) == LUA_TNUMBER && (lua_tonumber(L, idx) == 0 || lua_tonumber(L, idx) == 1))
        return lua_tonumber(L, idx) != 0;
    Fail(what + " expects true or false, got " + Describe(L, idx));
}

namespace {
// A number outside a parameter's range is clamped by the block, as its
// spinner would; the script is told what it got instead of what it asked
// for. `given` is the value as the block was given it (radians, fractions),
// `asked` the same in the script's units (degrees, percent).
void WarnIfClamped(lua_State* L, const ParamDef& def, double given, double asked, const std::string& what) {
    const int bt = base_type(def.type);
    if (!def.has_range || !(is_float_type(bt) || bt == TYPE_INT)) return;
    const bool isFloat = is_float_type(bt);
    const double low = isFloat ? def.range_low.f : def.range_low.i;
    const double high = isFloat ? def.range_high.f : def.range_high.i;
    // The same test as the block's own clamp.
    if (isFloat ? float(given) >= def.range_low.f && float(given) <= def.range_high.f : given >= low && given <= high)
        return;
    // Brings the limits into the script's units. For a fraction with the range 0 to 1, a script's
    // 150 arrives as given 1.5 and asked 150; the limits become 0 and 100, and the warning says it
    // was set to 100.
    const double unit = bt == TYPE_ANGLE ? 180.0 / kPi : bt == TYPE_PCNT_FRAC ? 100.0 : 1.0;
    const double lo = low * unit, hi = high * unit;
    // Bounds as large as the largest integer only keep values finite.
    const bool openLow = low <= -2147483647.0, openHigh = high >= 2147483647.0;
    const std::string range = openHigh  ? Number(lo) + " and up"
                              : openLow ? "up to " + Number(hi)
                                        : Number(lo) + " to " + Number(hi);
    luaL_where(L, 1);
    // Copied before the pop, after which Lua is free to collect the string.
    const std::string where = lua_tostring(L, -1);
    lua_pop(L, 1);
    // The limits are put in order first because std::clamp is undefined when the lower one exceeds
    // the upper.
    ReportWarning(where + "warning: " + what + " = " + Number(asked) + " is outside its range (" + range +
                  "); set to " + Number(std::clamp(asked, std::min(lo, hi), std::max(lo, hi))));
}

// Pushes exactly one value whatever the type, nil for a type it doesn't handle, because PushParam
// stores the top of the stack after each call.
void PushOne(lua_State* L, IParamBlock2* pb, const ParamDef& def, TimeValue t, int tab) {
    Interval iv = FOREVER;
    int bt = base_type(def.type);
    if (is_ref_type(bt)) {
        ReferenceTarget* r = nullptr;
        pb->GetValue(def.ID, t, r, iv, tab);
        PushAnimatable(L, r);
    } else if (is_float_type(bt)) {
        float f = 0;
        pb->GetValue(def.ID, t, f, iv, tab);
        // The reverse of the conversion in SetOne; the two must change together or a value read
        // and written back would drift.
        if (bt == TYPE_ANGLE) f = f * 180.0f / kPi;
        else if (bt == TYPE_PCNT_FRAC) f *= 100.0f;
        lua_pushnumber(L, f);
    } else if (bt == TYPE_BOOL) {
        int i = 0;
        pb->GetValue(def.ID, t, i, iv, tab);
        lua_pushboolean(L, i != 0);
    } else if (is_int_type(bt)) {
        int i = 0;
        pb->GetValue(def.ID, t, i, iv, tab);
        lua_pushinteger(L, i);
    } else if (bt == TYPE_RGBA || bt == TYPE_POINT3) {
        Point3 p;
        pb->GetValue(def.ID, t, p, iv, tab);
        PushPoint3(L, p);
    } else if (bt == TYPE_STRING || bt == TYPE_FILENAME) {
        const char* s = "";
        pb->GetValue(def.ID, t, s, iv, tab);
        lua_pushstring(L, s ? s : "");
    } else {
        lua_pushnil(L);
    }
}

// A parameter's range in the units scripts use (degrees, percent).
std::string ScriptRange(const ParamDef& d) {
    const int bt = base_type(d.type);
    if (bt != TYPE_ANGLE && bt != TYPE_PCNT_FRAC) return RangeText(d);
    const double k = bt == TYPE_ANGLE ? 180.0 / kPi : 100.0;
    char buf[64];
    // A fraction range of 0 to 0.5 reads as "0 to 50".
    std::snprintf(buf, sizeof buf, "%.9g to %.9g", d.range_low.f * k, d.range_high.f * k);
    return buf;
}

void SetOne(lua_State* L, int idx, IParamBlock2* pb, const ParamDef& def, TimeValue t, int tab,
            const std::string& what) {
    int bt = base_type(def.type);
    // Stays FALSE for a type without a branch, so such a parameter ends in the failure at the
    // bottom.
    BOOL ok = FALSE;
    if (is_ref_type(bt)) {
        ReferenceTarget* r = nullptr;
        // Nil skips the handle and type tests and is passed on as a null reference.
        if (!lua_isnil(L, idx)) {
            r = dynamic_cast<ReferenceTarget*>(ToAnimatable(L, idx, what.c_str()));
            std::string why;
            // When the cast fails, TypeAccepts isn't called and why stays empty, so the message
            // falls back to general wording.
            if (!r || !TypeAccepts(def.type, r, why))
                Fail(what + " " + (why.empty() ? "expects an object" : why) + ", got " + Describe(L, idx));
        }
        ok = pb->SetValue(def.ID, t, r, tab);
    } else if (is_float_type(bt)) {
        const float asked = CheckFloat(L, idx, what);
        // A number beyond float's range, such as 1e39, has become infinity in CheckFloat and is
        // refused here if the parameter has a range. Without a range, just NaN is refused.
        if (def.has_range && !std::isfinite(asked))
            Fail(what + " expects a number from " + ScriptRange(def) + ", got " + Describe(L, idx));
        if (std::isnan(asked)) Fail(what + " expects a number, got nan");
        float f = asked;
        if (bt == TYPE_ANGLE) f = f * kPi / 180.0f;
        else if (bt == TYPE_PCNT_FRAC) f /= 100.0f;
        ok = pb->SetValue(def.ID, t, f, tab);
        // Warns after a successful set, passing the value in both units: f for the comparison with
        // the limits, asked for the text.
        if (ok) WarnIfClamped(L, def, f, asked, what);
    } else if (bt == TYPE_BOOL) {
        ok = pb->SetValue(def.ID, t, int(CheckBool(L, idx, what)), tab);
    } else if (is_int_type(bt)) {
        const int asked = CheckInt(L, idx, what);
        ok = pb->SetValue(def.ID, t, asked, tab);
        if (ok) WarnIfClamped(L, def, asked, asked, what);
    } else if (bt == TYPE_RGBA) {
        const Color c = CheckColor(L, idx, what);
        ok = pb->SetValue(def.ID, t, Point3(c.r, c.g, c.b), tab);
    } else if (bt == TYPE_POINT3) {
        ok = pb->SetValue(def.ID, t, CheckPoint3(L, idx, what), tab);
    } else if (bt == TYPE_STRING || bt == TYPE_FILENAME) {
        if (lua_type(L, idx) != LUA_TSTRING) Fail(what + " expects a string, got " + Describe(L, idx));
        ok = pb->SetValue(def.ID, t, lua_tostring(L, idx), tab);
    }
    if (!ok) Fail("cannot set " + what + ": " + (LastParamError(pb).empty() ? "refused" : LastParamError(pb)));
}
}  // namespace

TimeValue FrameArg(lua_State* L, int idx, const char* fn) {
    if (lua_isnoneornil(L, idx)) return GetCOREInterface()->GetTime();
    if (lua_type(L, idx) != LUA_TNUMBER) Fail(std::string(fn) + " frame expects a number, got " + Describe(L, idx));
    return FrameTicks(lua_tonumber(L, idx), std::string(fn) + " frame");
}

void PushParam(lua_State* L, IParamBlock2* pb, const ParamDef& def, TimeValue t) {
    if (!is_tab(def.type)) {
        PushOne(L, pb, def, t, 0);
        return;
    }
    // Table elements count from 0 in the block and from 1 in Lua.
    int n = pb->Count(def.ID);
    lua_createtable(L, n, 0);
    for (int i = 0; i < n; ++i) {
        PushOne(L, pb, def, t, i);
        lua_rawseti(L, -2, i + 1);
    }
}

void SetParam(lua_State* L, int idx, IParamBlock2* pb, const ParamDef& def, TimeValue t, const std::string& what) {
    idx = lua_absindex(L, idx);
    if (!is_tab(def.type)) {
        SetOne(L, idx, pb, def, t, 0, what);
        return;
    }
    if (!lua_istable(L, idx)) Fail(what + " expects a table (a list of values), got " + Describe(L, idx));
    int n = int(luaL_len(L, idx));
    if (n != pb->Count(def.ID)) {
        // A fixed-size table refuses a list of another length before anything is changed: with a
        // size of 3, a list of 4 fails here. Other tables are resized first so that each index in
        // the loop exists.
        if (!(def.flags & P_VARIABLE_SIZE) && def.tab_size && n != def.tab_size)
            Fail(what + " holds exactly " + std::to_string(def.tab_size) + " values");
        pb->SetCount(def.ID, n);
    }
    for (int i = 0; i < n; ++i) {
        lua_geti(L, idx, i + 1);
        // The name carries the Lua index, so an error in the first element reads as [1].
        SetOne(L, lua_gettop(L), pb, def, t, i, what + "[" + std::to_string(i + 1) + "]");
        lua_pop(L, 1);
    }
}

// Floats are stored as the script wrote them, angles and percentages included, unlike in SetOne.
FPValue CheckFPValue(lua_State* L, int idx, ParamType2 type, const std::string& what) {
    FPValue v;
    v.type = type;
    int bt = base_type(type);
    if (is_float_type(bt)) v.f = CheckFloat(L, idx, what);
    else if (bt == TYPE_BOOL) v.i = CheckBool(L, idx, what);
    else if (is_int_type(bt)) v.i = CheckInt(L, idx, what);
    else if (bt == TYPE_POINT3) v.p = CheckPoint3(L, idx, what);
    else if (bt == TYPE_RGBA) {
        const Color c = CheckColor(L, idx, what);
        v.p = Point3(c.r, c.g, c.b);
    } else if (bt == TYPE_STRING || bt == TYPE_FILENAME) {
        if (lua_type(L, idx) != LUA_TSTRING) Fail(what + " expects a string, got " + Describe(L, idx));
        size_t len = 0;
        // Taken with its length so that zero bytes inside the string survive; PushFPValue pushes
        // by length for the same reason.
        const char* str = lua_tolstring(L, idx, &len);
        v.s.assign(str, len);
    } else if (is_ref_type(bt)) {
        v.r = dynamic_cast<ReferenceTarget*>(ToAnimatable(L, idx, what.c_str()));
        // Marks a nil argument as null, which PushFPValue turns back into nil.
        v.isNull = v.r == nullptr;
    }
    return v;
}

int PushFPValue(lua_State* L, const FPValue& v) {
    int bt = base_type(v.type);
    // The return value is the number of Lua results, so a void function pushes nothing and returns
    // 0.
    if (bt == TYPE_VOID) return 0;
    // Tested before the type, so a null result of any type but void reaches the script as nil and
    // not as zero or an empty string.
    if (v.isNull) lua_pushnil(L);
    else if (is_float_type(bt)) lua_pushnumber(L, v.f);
    else if (bt == TYPE_BOOL) lua_pushboolean(L, v.i != 0);
    else if (is_int_type(bt)) lua_pushinteger(L, v.i);
    else if (bt == TYPE_POINT3 || bt == TYPE_RGBA) PushPoint3(L, v.p);
    else if (bt == TYPE_STRING || bt == TYPE_FILENAME) lua_pushlstring(L, v.s.data(), v.s.size());
    else if (is_ref_type(bt)) PushAnimatable(L, v.r);
    else lua_pushnil(L);
    return 1;
}
}  // namespace host::lua
