#include "LuaHost.h"
#include "LuaNodes.h"
#include "LuaObjects.h"
#include "LuaRender.h"
#include "hostapp/files/SceneFile.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/runtime/PluginLoader.h"
#include "hostapp/scene/Scene.h"
#include "hostapp/scene/SceneRender.h"
#include "hostapp/scene/Viewports.h"
#include "hostapp/ui/MessageBoxes.h"
#include "hostapp/ui/Panel.h"
#include "shared/host/Assert.h"
#include "shared/host/Hold.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/TriObject.h"
#include "shared/host/ViewExp.h"
#include <cmath>
#include <cstring>

namespace host::lua {
namespace {
ClassDesc* CheckClass(lua_State* L, int idx, const char* fn) {
    if (lua_type(L, idx) != LUA_TSTRING) Fail(std::string(fn) + " expects a class name, got " + Describe(L, idx));
    const char* name = lua_tostring(L, idx);
    ClassDesc* cd = FindClassByName(name);
    if (!cd) Fail(std::string(fn) + ": unknown class \"" + name + "\"");
    return cd;
}

ReferenceTarget* MakeInstance(ClassDesc* cd, const char* fn) {
    auto* a = static_cast<Animatable*>(cd->Create(FALSE));
    auto* t = dynamic_cast<ReferenceTarget*>(a);
    if (!t) Fail(std::string(fn) + ": class \"" + cd->ClassName() + "\" could not make an object");
    TrackCreated(t);
    return t;
}

bool NodeClass(SClass_ID sc) {
    return sc == GEOMOBJECT_CLASS_ID || sc == CAMERA_CLASS_ID || sc == LIGHT_CLASS_ID || sc == SHAPE_CLASS_ID ||
           sc == HELPER_CLASS_ID;
}

int Create(lua_State* L) {
    ClassDesc* cd = CheckClass(L, 1, "host.create");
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

TimeValue FrameArg(lua_State* L, int idx, const char* fn) {
    if (lua_isnoneornil(L, idx)) return GetCOREInterface()->GetTime();
    float f = CheckFloat(L, idx, std::string(fn) + " frame");
    return TimeValue(std::lround(double(f) * kDefaultTicksPerFrame));
}

void SetArray3(lua_State* L, int i, float a, float b, float c) {
    lua_createtable(L, 3, 0);
    lua_pushnumber(L, a);
    lua_rawseti(L, -2, 1);
    lua_pushnumber(L, b);
    lua_rawseti(L, -2, 2);
    lua_pushnumber(L, c);
    lua_rawseti(L, -2, 3);
    lua_rawseti(L, -2, i);
}

void SetIndices(lua_State* L, const DWORD* v) {
    for (int k = 0; k < 3; ++k) {
        lua_pushinteger(L, v[k]);
        lua_rawseti(L, -2, k + 1);
    }
}

void PushMesh(lua_State* L, const Mesh& m, const Matrix3& tm) {
    lua_createtable(L, 0, 7);
    lua_createtable(L, m.getNumVerts(), 0);
    for (int i = 0; i < m.getNumVerts(); ++i) SetArray3(L, i + 1, m.verts[size_t(i)].x, m.verts[size_t(i)].y, m.verts[size_t(i)].z);
    lua_setfield(L, -2, "verts");
    lua_createtable(L, m.getNumFaces(), 0);
    for (int i = 0; i < m.getNumFaces(); ++i) {
        const Face& f = m.faces[size_t(i)];
        lua_createtable(L, 3, 4);
        SetIndices(L, f.v);
        lua_pushboolean(L, f.Hidden());
        lua_setfield(L, -2, "hidden");
        lua_pushinteger(L, f.getMatID());
        lua_setfield(L, -2, "mat");
        lua_pushinteger(L, lua_Integer(f.smGroup));
        lua_setfield(L, -2, "smooth");
        lua_createtable(L, 3, 0);
        for (int e = 0; e < 3; ++e) {
            lua_pushboolean(L, f.getEdgeVis(e));
            lua_rawseti(L, -2, e + 1);
        }
        lua_setfield(L, -2, "vis");
        lua_rawseti(L, -2, i + 1);
    }
    lua_setfield(L, -2, "faces");
    lua_createtable(L, m.getNumTVerts(), 0);
    for (int i = 0; i < m.getNumTVerts(); ++i)
        SetArray3(L, i + 1, m.tVerts[size_t(i)].x, m.tVerts[size_t(i)].y, m.tVerts[size_t(i)].z);
    lua_setfield(L, -2, "tverts");
    lua_createtable(L, int(m.tvFace.size()), 0);
    for (size_t i = 0; i < m.tvFace.size(); ++i) {
        lua_createtable(L, 3, 0);
        SetIndices(L, m.tvFace[i].t);
        lua_rawseti(L, -2, lua_Integer(i + 1));
    }
    lua_setfield(L, -2, "tvfaces");
    lua_createtable(L, m.getNumFaces(), 0);
    for (int i = 0; i < m.getNumFaces(); ++i) {
        lua_pushboolean(L, i < m.faceSel.GetSize() && m.faceSel[i]);
        lua_rawseti(L, -2, i + 1);
    }
    lua_setfield(L, -2, "sel");
    lua_createtable(L, 4, 0);
    for (int r = 0; r < 4; ++r) SetArray3(L, r + 1, tm.GetRow(r).x, tm.GetRow(r).y, tm.GetRow(r).z);
    lua_setfield(L, -2, "tm");
}

int MeshFn(lua_State* L) {
    INode* n = CheckNode(L, 1, "host.mesh");
    TimeValue t = FrameArg(L, 2, "host.mesh");
    const ObjectState& os = n->EvalWorldState(t);
    if (!os.obj) Fail(std::string("host.mesh: node ") + n->GetName() + " holds no object");
    Object* o = os.obj;
    if (!o->CanConvertToType(triObjectClassID))
        Fail(std::string("host.mesh: the object of node ") + n->GetName() + " cannot be turned into a mesh");
    Mesh mesh;
    {
        // Fail() leaves by a Lua error; the converted copy goes before that.
        TriObjectOf tri(o, t);
        if (tri) mesh = tri->mesh;
        else o = nullptr;
    }
    if (!o) Fail(std::string("host.mesh: the object of node ") + n->GetName() + " gave no mesh");
    PushMesh(L, mesh, n->GetObjTMAfterWSM(t));
    return 1;
}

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
        if (!e.desc->IsPublic()) continue;
        lua_createtable(L, 0, 6);
        lua_pushstring(L, e.desc->ClassName());
        lua_setfield(L, -2, "name");
        lua_pushstring(L, e.desc->InternalName() ? e.desc->InternalName() : "");
        lua_setfield(L, -2, "internalName");
        lua_pushstring(L, e.desc->Category() ? e.desc->Category() : "");
        lua_setfield(L, -2, "category");
        lua_pushinteger(L, e.desc->SuperClassID());
        lua_setfield(L, -2, "superClassID");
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

std::string PathArg(lua_State* L, const char* fn) {
    if (lua_type(L, 1) != LUA_TSTRING) Fail(std::string(fn) + " expects a file name, got " + Describe(L, 1));
    return lua_tostring(L, 1);
}

int Save(lua_State* L) {
    std::string error;
    if (!SaveScene(PathArg(L, "host.save"), error)) Fail("host.save: " + error);
    return 0;
}

int Load(lua_State* L) {
    std::string error;
    if (!LoadScene(PathArg(L, "host.load"), error)) Fail("host.load: " + error);
    return 0;
}

int Edit(lua_State* L) {
    Animatable* a = ToAnimatable(L, 1, "host.edit");
    if (!lua_isnoneornil(L, 2)) a = ToAnimatable(L, 2, "host.edit");
    else if (auto* n = dynamic_cast<INode*>(a)) a = n->GetObjectRef() ? n->GetObjectRef()->FindBaseObject() : nullptr;
    auto* t = dynamic_cast<ReferenceTarget*>(a);
    if (a && !t) Fail("host.edit expects a node, an object or a modifier, got " + Describe(L, 1));
    PanelEdit(t);
    return 0;
}

int PanelFn(lua_State* L) {
    lua_pushstring(L, PanelText().c_str());
    return 1;
}

int Press(lua_State* L) {
    std::string error;
    if (!PanelPress(CheckInt(L, 1, "host.press control ID"), error)) Fail("host.press: " + error);
    return 0;
}

int SetControl(lua_State* L) {
    int id = CheckInt(L, 1, "host.setControl control ID");
    PanelValue v;
    switch (lua_type(L, 2)) {
    case LUA_TNUMBER: v.kind = PanelValue::Number; v.number = lua_tonumber(L, 2); break;
    case LUA_TBOOLEAN: v.kind = PanelValue::Boolean; v.boolean = lua_toboolean(L, 2); break;
    case LUA_TSTRING: v.kind = PanelValue::Text; v.text = lua_tostring(L, 2); break;
    case LUA_TTABLE: v.kind = PanelValue::Triple; v.triple = CheckPoint3(L, 2, "host.setControl value"); break;
    case LUA_TNIL: case LUA_TNONE: v.kind = PanelValue::None; break;
    default:
        v.kind = PanelValue::Target;
        v.target = dynamic_cast<ReferenceTarget*>(ToAnimatable(L, 2, "host.setControl value"));
    }
    std::string error;
    if (!PanelSetControl(id, v, error)) Fail("host.setControl: " + error);
    return 0;
}

int RollupFn(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) Fail("host.rollup expects a rollup title, got " + Describe(L, 1));
    if (!PanelSetRollupOpen(lua_tostring(L, 1), CheckBool(L, 2, "host.rollup open")))
        Fail(std::string("host.rollup: the panel has no rollup \"") + lua_tostring(L, 1) + "\"");
    return 0;
}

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
    lua_createtable(L, 0, 6);
    lua_pushstring(L, s.prompts.empty() ? "" : s.prompts.back().c_str());
    lua_setfield(L, -2, "prompt");
    PushStrings(L, s.tempPrompts);
    lua_setfield(L, -2, "tempPrompts");
    PushStrings(L, s.progressTitles);
    lua_setfield(L, -2, "progress");
    lua_pushinteger(L, s.redraws);
    lua_setfield(L, -2, "redraws");
    lua_pushinteger(L, HostAssertCount());
    lua_setfield(L, -2, "assertions");
    PushStrings(L, s.errors);
    lua_setfield(L, -2, "errors");
    PushStrings(L, s.cursors);
    lua_setfield(L, -2, "cursors");
    return 1;
}

int RenderBegin(lua_State* L) {
    SceneRenderBegin(FrameArg(L, 1, "host.renderBegin"));
    return 0;
}
int RenderEnd(lua_State* L) {
    SceneRenderEnd(FrameArg(L, 1, "host.renderEnd"));
    return 0;
}

int CancelProgress(lua_State* L) {
    CancelProgressAfter(lua_isnoneornil(L, 1) ? -1 : CheckInt(L, 1, "host.cancelProgress"));
    return 0;
}

// host.time (frames), host.animate, host.animationRange, host.appID,
// host.activeCamera (the node the active view looks through), host.activeViewport (1..4)
int HostIndex(lua_State* L) {
    const char* key = lua_tostring(L, 2);
    Interface* ip = GetCOREInterface();
    if (key && !std::strcmp(key, "time")) {
        TimeValue t = ip->GetTime();
        if (t % kDefaultTicksPerFrame == 0) lua_pushinteger(L, t / kDefaultTicksPerFrame);
        else lua_pushnumber(L, double(t) / kDefaultTicksPerFrame);
    } else if (key && !std::strcmp(key, "animate")) {
        lua_pushboolean(L, ip->GetAnimateButtonState());
    } else if (key && !std::strcmp(key, "appID")) {
        lua_pushinteger(L, ip->GetAppID());
    } else if (key && !std::strcmp(key, "activeCamera")) {
        ViewExp* vpt = ip->GetActiveViewport();
        PushAnimatable(L, vpt ? vpt->GetViewCamera() : nullptr);
        ip->ReleaseViewport(vpt);
    } else if (key && !std::strcmp(key, "activeViewport")) {
        lua_pushinteger(L, ActiveViewport() + 1);
    } else if (key && !std::strcmp(key, "animationRange")) {
        Interval r = ip->GetAnimRange();
        lua_createtable(L, 2, 0);
        lua_pushinteger(L, r.Start() / kDefaultTicksPerFrame);
        lua_rawseti(L, -2, 1);
        lua_pushinteger(L, r.End() / kDefaultTicksPerFrame);
        lua_rawseti(L, -2, 2);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int HostNewIndex(lua_State* L) {
    const char* key = lua_tostring(L, 2);
    Interface* ip = GetCOREInterface();
    if (key && !std::strcmp(key, "time")) {
        ip->SetTime(FrameArg(L, 3, "host.time"));
    } else if (key && !std::strcmp(key, "animate")) {
        ip->SetAnimateButtonState(CheckBool(L, 3, "host.animate"));
    } else if (key && !std::strcmp(key, "appID")) {
        int id = CheckInt(L, 3, "host.appID");
        if (id != int(kAPP_MAX) && id != int(kAPP_VIZR)) Fail("host.appID expects 1 (the full host) or 2 (the render-only host)");
        SetAppID(DWORD(id));
    } else if (key && !std::strcmp(key, "activeCamera")) {
        INode* n = lua_isnil(L, 3) ? nullptr : CheckNode(L, 3, "host.activeCamera");
        SetViewportCamera(ActiveViewport(), n);
    } else if (key && !std::strcmp(key, "activeViewport")) {
        int i = CheckInt(L, 3, "host.activeViewport");
        if (!SetActiveViewport(i - 1))
            Fail("host.activeViewport expects a view number from 1 to " + std::to_string(NumViewports()) + ", got " +
                 std::to_string(i));
    } else if (key && !std::strcmp(key, "animationRange")) {
        if (!lua_istable(L, 3)) Fail("host.animationRange expects {first, last}, got " + Describe(L, 3));
        lua_geti(L, 3, 1);
        lua_geti(L, 3, 2);
        int a = CheckInt(L, -2, "host.animationRange first frame"), b = CheckInt(L, -1, "host.animationRange last frame");
        if (b < a) Fail("host.animationRange: the last frame comes before the first");
        ip->SetAnimRange(Interval(a * kDefaultTicksPerFrame, b * kDefaultTicksPerFrame));
    } else {
        Fail(std::string("host has no settable field '") + (key ? key : "?") + "'");
    }
    return 0;
}
}  // namespace

void RegisterHostLibrary(lua_State* L, const std::vector<luaL_Reg>& extra) {
    RegisterObjectMeta(L);
    RegisterNodeMeta(L);
    static const luaL_Reg fns[] = {{"create", Guard<Create>},
                                   {"new", Guard<New>},
                                   {"mesh", Guard<MeshFn>},
                                   {"nodes", Guard<Nodes>},
                                   {"getNode", Guard<GetNode>},
                                   {"classes", Guard<Classes>},
                                   {"undo", Guard<Undo>},
                                   {"redo", Guard<Redo>},
                                   {"reset", Guard<Reset>},
                                   {"save", Guard<Save>},
                                   {"load", Guard<Load>},
                                   {"answer", Guard<Answer>},
                                   {"edit", Guard<Edit>},
                                   {"panel", Guard<PanelFn>},
                                   {"press", Guard<Press>},
                                   {"setControl", Guard<SetControl>},
                                   {"rollup", Guard<RollupFn>},
                                   {"messages", Guard<Messages>},
                                   {"status", Guard<StatusFn>},
                                   {"cancelProgress", Guard<CancelProgress>},
                                   {"renderBegin", Guard<RenderBegin>},
                                   {"renderEnd", Guard<RenderEnd>},
                                   {"render", Guard<Render>},
                                   {"pixel", Guard<Pixel>},
                                   {"clock", Guard<Clock>},
                                   {"evaluate", Guard<Evaluate>},
                                   {nullptr, nullptr}};
    luaL_newlib(L, fns);
    for (const luaL_Reg& r : extra) {
        if (!r.name) continue;
        lua_pushcfunction(L, r.func);
        lua_setfield(L, -2, r.name);
    }
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, Guard<HostIndex>);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, Guard<HostNewIndex>);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "host");
}
}  // namespace host::lua
