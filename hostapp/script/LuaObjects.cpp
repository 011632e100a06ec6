/*
 * Gives host objects in Lua their property access: reading a key looks first in the object's
 * parameter blocks, then among its published interfaces, then among a few fixed names, while
 * writing reaches parameters only. An interface comes back as a handle of its own, and indexing
 * that yields a closure that checks and converts the arguments before invoking the function.
 * Writes run inside an undo hold that is cancelled when they throw. RegisterObjectMeta must run
 * before interface handles are pushed, since it creates the metatable they use.
 */
#include "LuaObjects.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/Registry.h"
#include "shared/host/Hold.h"
#include "shared/host/Interface.h"
#include <cstring>

namespace host::lua {
namespace {
// Lives in a Lua userdata and owns nothing. The serial is the object's HostSerial at the time of
// the push; CallFunction compares it through IsAlive before it touches iface, so a handle kept
// after its object is deleted ends in an error.
struct InterfaceHandle {
    Animatable* anim;
    uint64_t serial;
    FPInterfaceDesc* desc;
    FPInterface* iface;
};

// Takes the first match in block order, so a name used in two blocks reaches the earlier one. pb
// and def are written only on success, and callers leave them uninitialized until then.
bool FindParam(Animatable* a, const char* name, IParamBlock2*& pb, ParamDef*& def) {
    for (int i = 0, n = a->NumParamBlocks(); i < n; ++i) {
        IParamBlock2* b = a->GetParamBlock(i);
        if (!b || !b->GetDesc()) continue;
        if (ParamDef* d = b->GetDesc()->GetParamDefByName(name)) {
            pb = b;
            def = d;
            return true;
        }
    }
    return false;
}

// The class descriptor finds the interface by name and the object supplies it by ID. iface may be
// used only when the result is not null.
FPInterfaceDesc* FindInterface(Animatable* a, const char* name, FPInterface*& iface) {
    ClassDesc* cd = FindClass(a->SuperClassID(), a->ClassID());
    FPInterfaceDesc* d = cd ? cd->GetInterface(name) : nullptr;
    if (!d) return nullptr;
    iface = dynamic_cast<FPInterface*>(a->GetInterface(d->ID));
    // A static interface needs no per-object part: the descriptor itself then serves as the
    // callee.
    if (!iface && (d->flags & FP_STATIC)) iface = d;
    return iface ? d : nullptr;
}

std::string Joined(const FPFunctionDef& f) {
    std::string s;
    for (const FPParamDef& p : f.params) s += (s.empty() ? "" : ", ") + std::string(p.internal_name);
    return s;
}

// Upvalue 1 is the interface handle and upvalue 2 the function name, both bound by InterfaceIndex,
// which has already checked that FindFn knows the name.
int CallFunction(lua_State* L) {
    auto* h = static_cast<InterfaceHandle*>(luaL_checkudata(L, lua_upvalueindex(1), kInterfaceMeta));
    const char* fname = lua_tostring(L, lua_upvalueindex(2));
    if (!host::IsAlive(h->anim, h->serial)) Fail(h->desc->internal_name + "." + fname + ": the object has been deleted");
    const FPFunctionDef* f = h->desc->FindFn(fname);
    int first = 1;
    // obj.iface:fn(...) passes the interface first; both spellings work.
    if (lua_gettop(L) >= 1 && luaL_testudata(L, 1, kInterfaceMeta)) first = 2;
    const std::string full = h->desc->internal_name + "." + fname;
    // For iface:fn(a, b) the top is 3 and first is 2, giving 2; iface.fn(a, b) has top 2 and first
    // 1, also giving 2.
    int given = lua_gettop(L) - first + 1;
    if (given != int(f->params.size()))
        Fail(full + " expects " + std::to_string(f->params.size()) + " argument" + (f->params.size() == 1 ? "" : "s") +
             " (" + Joined(*f) + "), got " + std::to_string(given));
    FPParams p;
    for (size_t i = 0; i < f->params.size(); ++i)
        p.params.push_back(CheckFPValue(L, first + int(i), f->params[i].type,
                                        full + " argument " + std::to_string(i + 1) + " (" + f->params[i].internal_name +
                                            ")"));
    FPValue result;
    result.type = f->result_type;
    FPStatus st = h->iface->Invoke(f->ID, CurrentTime(), result, &p);
    if (st == FPS_NO_SUCH_FUNCTION) Fail(full + ": the object does not implement this function");
    if (st != FPS_OK) Fail(full + " failed");
    if (result.type == TYPE_VOID) return 0;
    return PushFPValue(L, result);
}

int InterfaceIndex(lua_State* L) {
    auto* h = static_cast<InterfaceHandle*>(luaL_checkudata(L, 1, kInterfaceMeta));
    const char* name = lua_tostring(L, 2);
    if (!name || !h->desc->FindFn(name)) {
        std::string names;
        for (const FPFunctionDef& f : h->desc->functions) names += (names.empty() ? "" : ", ") + std::string(f.internal_name);
        Fail("interface " + h->desc->internal_name + " has no function '" + (name ? name : "?") + "' (it has: " +
             names + ")");
    }
    // The closure keeps the handle itself as an upvalue, so Lua does not collect it while the
    // function value is still held.
    lua_pushvalue(L, 1);
    lua_pushstring(L, name);
    lua_pushcclosure(L, Guard<CallFunction>, 2);
    return 1;
}

int InterfaceToString(lua_State* L) {
    auto* h = static_cast<InterfaceHandle*>(luaL_checkudata(L, 1, kInterfaceMeta));
    lua_pushfstring(L, "<interface %s>", h->desc->internal_name.c_str());
    return 1;
}

// ---- objects

int ObjectIndex(lua_State* L) {
    Animatable* a = ToAnimatable(L, 1, "object");
    const char* key = lua_tostring(L, 2);
    if (!key) Fail("objects are indexed by property name, got " + Describe(L, 2));
    // Asked first, so a parameter or interface called className, superClassID or classID hides the
    // built-in answer.
    if (PushProperty(L, a, key)) return 1;
    if (!std::strcmp(key, "className")) {
        lua_pushstring(L, ClassNameOf(a).c_str());
        return 1;
    }
    if (!std::strcmp(key, "superClassID")) {
        lua_pushinteger(L, a->SuperClassID());
        return 1;
    }
    if (!std::strcmp(key, "classID")) {
        Class_ID c = a->ClassID();
        lua_createtable(L, 2, 0);
        lua_pushinteger(L, c.PartA());
        lua_rawseti(L, -2, 1);
        lua_pushinteger(L, c.PartB());
        lua_rawseti(L, -2, 2);
        return 1;
    }
    Fail(ClassNameOf(a) + " has no property '" + key + "'" + ParameterNames(a));
}

int ObjectNewIndex(lua_State* L) {
    Animatable* a = ToAnimatable(L, 1, "object");
    const char* key = lua_tostring(L, 2);
    if (!key) Fail("objects are indexed by property name, got " + Describe(L, 2));
    if (!SetProperty(L, a, key, 3)) Fail(ClassNameOf(a) + " has no property '" + key + "'" + ParameterNames(a));
    return 0;
}

int ObjectToString(lua_State* L) {
    auto* h = static_cast<Handle*>(lua_touserdata(L, 1));
    // Liveness is tested here rather than through ToAnimatable, so a dead handle can still be
    // printed.
    if (!host::IsAlive(h->anim, h->serial)) lua_pushstring(L, "<deleted object>");
    else lua_pushfstring(L, "<%s>", ClassNameOf(h->anim).c_str());
    return 1;
}
}  // namespace

TimeValue CurrentTime() { return GetCOREInterface()->GetTime(); }

std::string ParameterNames(Animatable* a) {
    std::string names;
    for (int i = 0, n = a->NumParamBlocks(); i < n; ++i) {
        IParamBlock2* b = a->GetParamBlock(i);
        if (!b || !b->GetDesc()) continue;
        for (const ParamDef& d : b->GetDesc()->paramdefs) names += (names.empty() ? "" : ", ") + std::string(d.int_name);
    }
    // The leading space lets callers append this straight to a message; with no parameters they
    // append nothing.
    return names.empty() ? std::string() : " (its parameters: " + names + ")";
}

bool PushProperty(lua_State* L, Animatable* a, const char* name) {
    IParamBlock2* pb;
    ParamDef* def;
    if (FindParam(a, name, pb, def)) {
        PushParam(L, pb, *def, CurrentTime());
        return true;
    }
    FPInterface* iface = nullptr;
    if (FPInterfaceDesc* d = FindInterface(a, name, iface)) {
        auto* h = static_cast<InterfaceHandle*>(lua_newuserdatauv(L, sizeof(InterfaceHandle), 0));
        *h = InterfaceHandle{a, a->HostSerial(), d, iface};
        luaL_setmetatable(L, kInterfaceMeta);
        return true;
    }
    return false;
}

bool SetProperty(lua_State* L, Animatable* a, const char* name, int idx) {
    IParamBlock2* pb;
    ParamDef* def;
    if (!FindParam(a, name, pb, def)) return false;
    Undoable(("Set " + std::string(name)).c_str(),
             [&] { SetParam(L, idx, pb, *def, CurrentTime(), ClassNameOf(a) + "." + name); });
    return true;
}

void Undoable(const char* name, const std::function<void()>& change) {
    // Only the call that opened the hold closes it. A change made under a hold that is already
    // open joins it, and on failure just rethrows, which leaves the cancelling to the hold's
    // owner.
    const bool own = !theHold.Holding();
    if (own) theHold.Begin();
    try {
        change();
    } catch (...) {
        if (own) theHold.Cancel();
        throw;
    }
    if (own) theHold.Accept(name);
}

void RegisterObjectMeta(lua_State* L) {
    luaL_newmetatable(L, kObjectMeta);
    lua_pushcfunction(L, Guard<ObjectIndex>);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, Guard<ObjectNewIndex>);
    lua_setfield(L, -2, "__newindex");
    lua_pushcfunction(L, ObjectToString);
    lua_setfield(L, -2, "__tostring");
    // Removes the metatable that luaL_newmetatable left on the stack.
    lua_pop(L, 1);
    luaL_newmetatable(L, kInterfaceMeta);
    lua_pushcfunction(L, Guard<InterfaceIndex>);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, InterfaceToString);
    lua_setfield(L, -2, "__tostring");
    lua_pop(L, 1);
}
}  // namespace host::lua
