// host.create, host.new, host.nodes, host.getNode, host.classes, host.reset,
// host.undo and host.redo: objects made by class name and the scene's nodes.
#include "LuaHostLib.h"
#include "LuaValues.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/scene/Scene.h"
#include "shared/host/Hold.h"
#include "shared/host/Object.h"

namespace host::lua {
// Callers can use the result without a null test, because both a wrong type and an unknown name
// end in Fail.
ClassDesc* CheckClass(lua_State* L, int idx, const char* fn) {
    // The exact type test refuses numbers, which lua_tostring would otherwise convert to text in
    // place and look up as a name.
    if (lua_type(L, idx) != LUA_TSTRING) Fail(std::string(fn) + " expects a class name, got " + Describe(L, idx));
    const char* name = lua_tostring(L, idx);
    ClassDesc* cd = FindClassByName(name);
    if (!cd) Fail(std::string(fn) + ": unknown class \"" + name + "\"");
    return cd;
}

ReferenceTarget* MakeInstance(ClassDesc* cd, const char* fn) {
    auto* a = static_cast<Animatable*>(cd->Create(FALSE));
    // A null from Create stays null through the cast, so a class that makes nothing and one that
    // makes something else both end in Fail below.
    auto* t = dynamic_cast<ReferenceTarget*>(a);
    if (!t) Fail(std::string(fn) + ": class \"" + cd->ClassName() + "\" could not make an object");
    TrackCreated(t);
    return t;
}

namespace {

// The superclasses whose instances Create may treat as Object; widening this list also widens what
// its unchecked static_cast accepts.
bool NodeClass(SClass_ID sc) {
    return sc == GEOMOBJECT_CLASS_ID || sc == CAMERA_CLASS_ID || sc == LIGHT_CLASS_ID || sc == SHAPE_CLASS_ID ||
           sc == HELPER_CLASS_ID;
}

int Create(lua_State* L) {
    ClassDesc* cd = CheckClass(L, 1, "host.create");
    // Tested before MakeInstance, so a refused class leaves no tracked object behind.
    if (!NodeClass(cd->SuperClassID()))
        Fail(std::string("host.create: \"") + cd->ClassName() +
             "\" is not an object a node can hold; use host.new for modifiers, materials, maps and controllers");
    ReferenceTarget* t = MakeInstance(cd, "host.create");
    PushAnimatable(L, host::CreateObjectNode(static_cast<Object*>(t)));
    return 1;
}

int New(lua_State* L) {
    ClassDesc* cd = CheckClass(L, 1, "host.new");
    PushAnimatable(L, MakeInstance(cd, "host.new"));
    return 1;
}
// Builds an array in the order ForEachNode visits; the pre-increment makes the first node index 1,
// as Lua sequences expect.
int Nodes(lua_State* L) {
    lua_newtable(L);
    int i = 0;
    host::ForEachNode([&](INode* n) {
        PushAnimatable(L, n);
        lua_rawseti(L, -2, ++i);
    });
    return 1;
}

int GetNode(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) Fail("host.getNode expects a node name, got " + Describe(L, 1));
    PushAnimatable(L, FindNode(lua_tostring(L, 1)));
    return 1;
}

int Classes(lua_State* L) {
    lua_newtable(L);
    int i = 0;
    for (const ClassEntry& e : host::Classes()) {
        // Classes that are not public are skipped before i advances, so the array has no holes.
        if (!e.desc->IsPublic()) continue;
        lua_createtable(L, 0, 6);
        lua_pushstring(L, e.desc->ClassName());
        lua_setfield(L, -2, "name");
        // lua_pushstring turns a null pointer into nil, and storing nil would leave the field out,
        // so a null name becomes an empty string instead.
        lua_pushstring(L, e.desc->InternalName() ? e.desc->InternalName() : "");
        lua_setfield(L, -2, "internalName");
        lua_pushstring(L, e.desc->Category() ? e.desc->Category() : "");
        lua_setfield(L, -2, "category");
        lua_pushinteger(L, e.desc->SuperClassID());
        lua_setfield(L, -2, "superClassID");
        // classID is a two-element array, part A at 1 and part B at 2, the same shape ObjectIndex
        // gives for an object's classID.
        lua_createtable(L, 2, 0);
        lua_pushinteger(L, e.desc->ClassID().PartA());
        lua_rawseti(L, -2, 1);
        lua_pushinteger(L, e.desc->ClassID().PartB());
        lua_rawseti(L, -2, 2);
        lua_setfield(L, -2, "classID");
        lua_pushstring(L, e.library.c_str());
        lua_setfield(L, -2, "library");
        lua_rawseti(L, -2, ++i);
    }
    return 1;
}

int Undo(lua_State* L) {
    lua_pushboolean(L, theHold.Undo());
    return 1;
}
int Redo(lua_State* L) {
    lua_pushboolean(L, theHold.Redo());
    return 1;
}
int Reset(lua_State*) {
    ResetScene();
    return 0;
}

}  // namespace

const luaL_Reg* ObjectFunctions() {
    static const luaL_Reg fns[] = {{"create", Guard<Create>},   {"new", Guard<New>},         {"nodes", Guard<Nodes>},
                                   {"getNode", Guard<GetNode>}, {"classes", Guard<Classes>}, {"undo", Guard<Undo>},
                                   {"redo", Guard<Redo>},       {"reset", Guard<Reset>},     {nullptr, nullptr}};
    return fns;
}
}  // namespace host::lua
