/*
 * Lets Lua scripts read, change and animate scene nodes through a metatable. A property name is
 * tried against the node's own properties first and falls through to the parameters of the object
 * under its modifiers; reading also tries the methods in between. Position, rotation and scale
 * pass through Sub to the matching part of the node's transform controller, and both plain
 * assignments and the key methods end in SetPRS. Plain properties work at the current time, while
 * the key methods take a frame. RegisterNodeMeta ties these functions to the metatable and has to
 * run once for each Lua state.
 */
#include "LuaNodes.h"
#include "LuaObjects.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/Registry.h"
#include "hostapp/scene/Controllers.h"
#include "hostapp/scene/Scene.h"
#include "shared/host/DerivedObject.h"
#include "shared/host/Hold.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/Mtl.h"
#include <cstring>
#include <functional>

namespace host::lua {
namespace {
// Scripts give and get rotations in degrees, while the controllers work in radians.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// The number is 0 for position, 1 for rotation and anything else for scale, the same numbering
// SetPRS and SetKey use. Without a transform controller the result is null, which the callers have
// to expect.
Control* Sub(INode* n, int which) {
    Control* tm = n->GetTMController();
    if (!tm) return nullptr;
    return which == 0 ? tm->GetPositionController() : which == 1 ? tm->GetRotationController() : tm->GetScaleController();
}

Point3 GetPosition(INode* n, TimeValue t) {
    Point3 p;
    Interval iv;
    if (Control* c = Sub(n, 0)) c->GetValue(t, &p, iv);
    return p;
}
Point3 GetRotation(INode* n, TimeValue t) {
    Point3 a;
    GetEulerAngles(Sub(n, 1), t, a);
    // Turns radians back into degrees, so a quarter turn reads as 90.
    return a * (1.0f / kDegToRad);
}
Point3 GetScale(INode* n, TimeValue t) {
    ScaleValue s;
    Interval iv;
    if (Control* c = Sub(n, 2)) c->GetValue(t, &s, iv);
    // Only the three factors go out; whatever else the scale value holds is not shown to the
    // script.
    return s.s;
}

// Writes one part of the transform at time t. With key set, position and scale go through
// SetControllerKey, otherwise through the controller's SetValue. Rotations arrive in degrees and
// are converted here, so callers must not convert them first.
void SetPRS(INode* n, int which, const Point3& v, TimeValue t, bool key) {
    Control* c = Sub(n, which);
    if (!c) Fail(std::string("node ") + n->GetName() + " has no position/rotation/scale controller");
    if (which == 0) {
        Point3 p = v;
        if (key) SetControllerKey(c, t, &p);
        else c->SetValue(t, &p);
    } else if (which == 1) {
        if (!SetEulerAngles(c, t, v * kDegToRad, key)) {
            // A controller that does not accept Euler angles gets the same rotation as a
            // quaternion, built by way of a matrix.
            Matrix3 m = EulerMatrix(v * kDegToRad);
            Quat q = QuatFromMatrix(m);
            c->SetValue(t, &q);
        }
    } else {
        ScaleValue s(v);
        if (key) SetControllerKey(c, t, &s);
        else c->SetValue(t, &s);
    }
}

// The order of the tests settles clashes of names: the node's own properties come first, then the
// methods, then the parameters of the base object. An object parameter called "name" or "children"
// is therefore hidden here.
int NodeIndex(lua_State* L) {
    INode* n = CheckNode(L, 1, "node");
    const char* key = lua_tostring(L, 2);
    if (!key) Fail("nodes are indexed by property name, got " + Describe(L, 2));
    TimeValue t = CurrentTime();
    if (!std::strcmp(key, "name")) lua_pushstring(L, n->GetName());
    else if (!std::strcmp(key, "object")) {
        Object* o = n->GetObjectRef();
        // The script gets the object beneath the modifiers, not the derived object that may wrap
        // it.
        PushAnimatable(L, o ? o->FindBaseObject() : nullptr);
    } else if (!std::strcmp(key, "position")) PushPoint3(L, GetPosition(n, t));
    else if (!std::strcmp(key, "rotation")) PushPoint3(L, GetRotation(n, t));
    else if (!std::strcmp(key, "scale")) PushPoint3(L, GetScale(n, t));
    else if (!std::strcmp(key, "material")) PushAnimatable(L, n->GetMtl());
    else if (!std::strcmp(key, "parent")) {
        INode* p = n->GetParentNode();
        // The scene's root is not shown to scripts: a top-level node reads nil as its parent,
        // which is also the value that puts it back there in NodeNewIndex.
        PushAnimatable(L, p && !p->IsRootNode() ? p : nullptr);
    } else if (!std::strcmp(key, "castShadows")) lua_pushboolean(L, n->CastShadows());
    else if (!std::strcmp(key, "renderable")) lua_pushboolean(L, n->Renderable());
    else if (!std::strcmp(key, "hidden")) lua_pushboolean(L, n->IsHidden());
    else if (!std::strcmp(key, "nodeLong")) lua_pushinteger(L, n->GetNodeLong());
    else if (!std::strcmp(key, "target")) PushAnimatable(L, n->GetTarget());
    else if (!std::strcmp(key, "modifiers")) {
        // World-space modifiers first (they apply last), then the stack from the top.
        lua_newtable(L);
        // The counter runs on through both loops, so the list has no gaps. World-space modifiers
        // W0 and W1 with stack modifiers M0 and M1 give W1, W0, M0, M1.
        int k = 0;
        for (int i = n->NumWSModifiers() - 1; i >= 0; --i) {
            PushAnimatable(L, n->GetWSModifier(i));
            lua_rawseti(L, -2, ++k);
        }
        // The cast fails for an object that has no modifier stack, and the list then ends after
        // the world-space modifiers.
        if (auto* d = dynamic_cast<IDerivedObject*>(n->GetObjectRef()))
            for (int i = 0; i < d->NumModifiers(); ++i) {
                PushAnimatable(L, d->GetModifier(i));
                lua_rawseti(L, -2, ++k);
            }
    } else if (lua_getfield(L, lua_upvalueindex(1), key) != LUA_TNIL) {
        return 1;  // a method
    } else {
        // Removes the nil that the failed method lookup pushed, before the base object is asked.
        lua_pop(L, 1);
        Object* o = n->GetObjectRef();
        Object* base = o ? o->FindBaseObject() : nullptr;
        if (base && PushProperty(L, base, key)) return 1;
        Fail(std::string("node ") + n->GetName() + " has no property '" + key + "'" +
             (base ? ", nor has its " + ClassNameOf(base) + " object" + ParameterNames(base) : std::string()));
    }
    return 1;
}

// Assignment does not look at the methods: a name that is no node property goes straight to the
// base object's parameters, and it is an error if they do not have it either.
int NodeNewIndex(lua_State* L) {
    INode* n = CheckNode(L, 1, "node");
    const char* key = lua_tostring(L, 2);
    if (!key) Fail("nodes are indexed by property name, got " + Describe(L, 2));
    TimeValue t = CurrentTime();
    std::string what = std::string("node.") + key;
    if (!std::strcmp(key, "name")) {
        if (lua_type(L, 3) != LUA_TSTRING) Fail("node.name expects a string, got " + Describe(L, 3));
        std::string name = lua_tostring(L, 3);
        if (name.empty()) Fail("node.name cannot be empty");
        n->SetName(name.c_str());
    } else if (!std::strcmp(key, "position") || !std::strcmp(key, "rotation") || !std::strcmp(key, "scale")) {
        Point3 v = CheckPoint3(L, 3, what);
        // One of the three names has already matched, so the first letter is enough to tell them
        // apart.
        int which = key[0] == 'p' ? 0 : key[0] == 'r' ? 1 : 2;
        // The value was checked above, so a wrong one fails before the undoable step begins. The
        // label follows the property, as in "Set position".
        Undoable(("Set " + std::string(key)).c_str(), [&] { SetPRS(n, which, v, t, false); });
    } else if (!std::strcmp(key, "material")) {
        Animatable* a = ToAnimatable(L, 3, what.c_str());
        auto* m = dynamic_cast<Mtl*>(a);
        // nil gives a null pointer and takes the material off. Only a value that is there but is
        // no material is refused.
        if (a && !m) Fail("node.material expects a material, got " + Describe(L, 3));
        n->SetMtl(m);
    } else if (!std::strcmp(key, "parent")) {
        INode* p = lua_isnil(L, 3) ? Root() : CheckNode(L, 3, what.c_str());
        // Climbs from the new parent to the root, beginning with the parent itself, so a node
        // cannot be its own parent either. With A above B above C, setting A's parent to C visits
        // C, B and then A, and fails. Without this test the tree could close into a ring and
        // climbs like this one would not end.
        for (INode* q = p; q; q = q->GetParentNode())
            if (q == n) Fail("node.parent: a node cannot become its own descendant");
        p->AttachChild(n, 1);
    } else if (!std::strcmp(key, "object")) {
        Animatable* a = ToAnimatable(L, 3, what.c_str());
        auto* o = dynamic_cast<Object*>(a);
        // As with the material, nil passes and leaves the node without an object, while a value of
        // another kind is refused.
        if (a && !o) Fail("node.object expects an object that a node can hold, got " + Describe(L, 3));
        n->SetObjectRef(o);
    } else if (!std::strcmp(key, "castShadows")) n->SetCastShadows(CheckBool(L, 3, what));
    else if (!std::strcmp(key, "renderable")) n->SetRenderable(CheckBool(L, 3, what));
    else if (!std::strcmp(key, "hidden")) n->Hide(CheckBool(L, 3, what));
    else if (!std::strcmp(key, "nodeLong")) n->SetNodeLong(DWORD(CheckInt(L, 3, what)));
    else {
        Object* o = n->GetObjectRef();
        Object* base = o ? o->FindBaseObject() : nullptr;
        if (!base || !SetProperty(L, base, key, 3))
            Fail(std::string("node ") + n->GetName() + " has no property '" + key + "'" +
                 (base ? ", nor has its " + ClassNameOf(base) + " object" + ParameterNames(base) : std::string()));
    }
    return 0;
}

int NodeToString(lua_State* L) {
    auto* h = static_cast<Handle*>(lua_touserdata(L, 1));
    // The node's pointer is followed only after the handle proves to be alive, so printing a stale
    // handle gives a text and not an error.
    if (!host::IsAlive(h->anim, h->serial)) lua_pushstring(L, "<deleted node>");
    else lua_pushfstring(L, "<node %s>", static_cast<INode*>(h->anim)->GetName());
    return 1;
}

// Accepts a modifier or the name of a modifier class and returns the modifier. World-space
// modifiers go onto the node itself; the others go onto the derived object that the node refers
// to.
int AddModifier(lua_State* L) {
    INode* n = CheckNode(L, 1, "node:addModifier");
    Modifier* m = nullptr;
    if (lua_type(L, 2) == LUA_TSTRING) {
        // A class name makes the modifier here, as host.new would.
        ClassDesc* cd = CheckClass(L, 2, "node:addModifier");
        const SClass_ID sc = cd->SuperClassID();
        // The kind is checked from the class alone, before an instance is made, so a refused class
        // creates nothing.
        if (sc != OSM_CLASS_ID && sc != WSM_CLASS_ID)
            Fail(std::string("node:addModifier: \"") + cd->ClassName() + "\" is " + SuperClassName(sc, false) +
                 ", not a modifier");
        m = dynamic_cast<Modifier*>(static_cast<Animatable*>(MakeInstance(cd, "node:addModifier")));
        if (!m) Fail(std::string("node:addModifier: class \"") + cd->ClassName() + "\" made no modifier");
    } else {
        Animatable* a = lua_isnoneornil(L, 2) ? nullptr : ToAnimatable(L, 2, "node:addModifier");
        m = dynamic_cast<Modifier*>(a);
        if (!m)
            Fail("node:addModifier expects a modifier (host.new(\"Cardels Surf\")) or a modifier's class name, got " +
                 Describe(L, 2));
    }
    // Drops extra arguments or fills in a missing one, so the modifier pushed next always sits at
    // index 3.
    lua_settop(L, 2);
    PushAnimatable(L, m);  // the answer, so that a modifier made here can be set up
    if (m->SuperClassID() == WSM_CLASS_ID) {
        int before = n->NumWSModifiers();
        n->AddWSModifier(m);
        // A refusal shows only in the count: if it is the same as before the call, the modifier
        // was not taken.
        if (n->NumWSModifiers() == before)
            Fail("node:addModifier: the modifier depends on node " + std::string(n->GetName()) +
                 " (a loop of references)");
        return 1;
    }
    Object* o = n->GetObjectRef();
    auto* d = dynamic_cast<IDerivedObject*>(o);
    // The first modifier on a node wraps its object in a new derived object, which the node then
    // refers to. Later modifiers find that wrapper and join its stack.
    if (!d) {
        if (!o) Fail(std::string("node ") + n->GetName() + " holds no object to modify");
        d = CreateDerivedObject(o);
        n->SetObjectRef(d);
    }
    int before = d->NumModifiers();
    d->AddModifier(m);
    // The same test by count: 2 modifiers before and 2 after mean that the new one was turned
    // down.
    if (d->NumModifiers() == before) Fail("node:addModifier: the modifier depends on its own object");
    return 1;
}

int DeleteNodeFn(lua_State* L) {
    INode* n = CheckNode(L, 1, "node:delete");
    host::DeleteNode(n);
    return 0;
}

// Shared by the three key methods, which differ only in the part of the transform and in the name
// used for errors. The frame must be a whole number and is turned into ticks; the value follows
// it. Both are checked before the undoable step begins.
int SetKey(lua_State* L, int which, const char* what) {
    INode* n = CheckNode(L, 1, what);
    const TimeValue t = FrameTicks(CheckInt(L, 2, std::string(what) + " frame"), std::string(what) + " frame");
    Point3 v = CheckPoint3(L, 3, std::string(what) + " value");
    Undoable("Set key", [&] { SetPRS(n, which, v, t, true); });
    return 0;
}
int SetPositionKey(lua_State* L) { return SetKey(L, 0, "node:setPositionKey"); }
int SetRotationKey(lua_State* L) { return SetKey(L, 1, "node:setRotationKey"); }
int SetScaleKey(lua_State* L) { return SetKey(L, 2, "node:setScaleKey"); }

// Lists direct children only. A script that wants the whole branch has to call this again on each
// of them.
int Children(lua_State* L) {
    INode* n = CheckNode(L, 1, "node:children");
    lua_createtable(L, n->NumberOfChildren(), 0);
    for (int i = 0; i < n->NumberOfChildren(); ++i) {
        PushAnimatable(L, n->GetChildNode(i));
        lua_rawseti(L, -2, i + 1);
    }
    return 1;
}

int WorldPosition(lua_State* L) {
    INode* n = CheckNode(L, 1, "node:worldPosition");
    // Takes the translation from the node's full matrix, whereas node.position reads the value of
    // the position controller. The two can differ for a node with a parent.
    PushPoint3(L, n->GetNodeTM(CurrentTime()).GetTrans());
    return 1;
}
}  // namespace

void RegisterNodeMeta(lua_State* L) {
    luaL_newmetatable(L, kNodeMeta);
    static const luaL_Reg methods[] = {{"addModifier", Guard<AddModifier>},
                                       {"delete", Guard<DeleteNodeFn>},
                                       {"setPositionKey", Guard<SetPositionKey>},
                                       {"setRotationKey", Guard<SetRotationKey>},
                                       {"setScaleKey", Guard<SetScaleKey>},
                                       {"children", Guard<Children>},
                                       {"worldPosition", Guard<WorldPosition>},
                                       {nullptr, nullptr}};
    // The method table is not stored in the metatable. The closure made on the next line takes it
    // off the stack as its first upvalue, which is where NodeIndex looks methods up.
    luaL_newlib(L, methods);
    lua_pushcclosure(L, Guard<NodeIndex>, 1);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, Guard<NodeNewIndex>);
    lua_setfield(L, -2, "__newindex");
    lua_pushcfunction(L, NodeToString);
    lua_setfield(L, -2, "__tostring");
    // Only the stack entry goes; the metatable stays in the registry under kNodeMeta.
    lua_pop(L, 1);
}
}  // namespace host::lua
