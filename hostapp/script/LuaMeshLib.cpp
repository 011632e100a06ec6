// host.mesh(node [, frame]): the evaluated mesh of a node as Lua tables.
#include "LuaHostLib.h"
#include "LuaValues.h"
#include "shared/host/INode.h"
#include "shared/host/TriObject.h"

namespace host::lua {
namespace {
// Expects the receiving table on top of the stack. The new triple pushes it down to -2, and the
// last call stores the triple at i and pops it, so the stack ends as it began.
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

// Fills the table on top of the stack at positions 1 to 3. The values themselves stay counted from
// 0: a face reading {0, 1, 2} uses entries 1, 2 and 3 of verts.
void SetIndices(lua_State* L, const DWORD* v) {
    for (int k = 0; k < 3; ++k) {
        lua_pushinteger(L, v[k]);
        lua_rawseti(L, -2, k + 1);
    }
}

// Leaves one table on the stack. Every part is built above it and popped by the lua_setfield that
// names it. The vertices go out as the mesh holds them, and the matrix is handed over beside them
// as tm without being applied.
void PushMesh(lua_State* L, const Mesh& m, const Matrix3& tm) {
    lua_createtable(L, 0, 7);
    lua_createtable(L, m.getNumVerts(), 0);
    for (int i = 0; i < m.getNumVerts(); ++i)
        SetArray3(L, i + 1, m.verts[size_t(i)].x, m.verts[size_t(i)].y, m.verts[size_t(i)].z);
    lua_setfield(L, -2, "verts");
    lua_createtable(L, m.getNumFaces(), 0);
    for (int i = 0; i < m.getNumFaces(); ++i) {
        const Face& f = m.faces[size_t(i)];
        // One table serves as both list and record: the three vertex indices sit at 1 to 3, beside
        // the four named fields.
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
    // Counted by tvFace itself and not by the number of faces, so a mesh without texture faces
    // gives an empty list.
    lua_createtable(L, int(m.tvFace.size()), 0);
    for (size_t i = 0; i < m.tvFace.size(); ++i) {
        lua_createtable(L, 3, 0);
        SetIndices(L, m.tvFace[i].t);
        lua_rawseti(L, -2, lua_Integer(i + 1));
    }
    lua_setfield(L, -2, "tvfaces");
    lua_createtable(L, m.getNumFaces(), 0);
    for (int i = 0; i < m.getNumFaces(); ++i) {
        // The selection set can be shorter than the face list. The size test keeps the lookup in
        // range and makes the faces beyond it read as unselected.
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
        // A failed conversion is only marked here, by clearing o; the error is raised once the
        // block has ended.
        if (tri) mesh = tri->mesh;
        else o = nullptr;
    }
    if (!o) Fail(std::string("host.mesh: the object of node ") + n->GetName() + " gave no mesh");
    // The matrix is taken at the same time t as the mesh, so the vertices and tm belong together.
    PushMesh(L, mesh, n->GetObjTMAfterWSM(t));
    return 1;
}
}  // namespace

const luaL_Reg* MeshFunctions() {
    // The array is static because callers keep using the returned pointer after this function
    // ends.
    static const luaL_Reg fns[] = {{"mesh", Guard<MeshFn>}, {nullptr, nullptr}};
    return fns;
}
}  // namespace host::lua
