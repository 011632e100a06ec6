// host.arboraTrees(node [, frame]): an Arbora object's trees as the suite
// reads them, in world space and in the order of its list.
#include "LuaHostLib.h"
#include "LuaValues.h"
#include "shared/host/ArboraObject.h"
#include "shared/host/INode.h"

namespace host::lua {
namespace {
// Leaves one list on the Lua stack, with a table of named fields for each tree; an object without
// trees gives an empty list, while a node without an Arbora object is an error.
int ArboraTrees(lua_State* L) {
    INode* n = CheckNode(L, 1, "host.arboraTrees");
    const TimeValue t = FrameArg(L, 2, "host.arboraTrees");
    IArboraObject* arbora = GetArboraObject(n->GetObjectRef());
    if (!arbora) Fail(std::string("host.arboraTrees: node ") + n->GetName() + " holds no Arbora object");
    const std::vector<ArboraTree>& trees = arbora->Trees(t);
    lua_createtable(L, int(trees.size()), 0);
    for (size_t i = 0; i < trees.size(); ++i) {
        const ArboraTree& tree = trees[i];
        // Six is the number of fields set below. It only sizes the table in advance, so a wrong
        // count costs time, not correctness.
        lua_createtable(L, 0, 6);
        PushPoint3(L, tree.pos);
        lua_setfield(L, -2, "pos");
        lua_pushnumber(L, tree.width);
        lua_setfield(L, -2, "width");
        lua_pushnumber(L, tree.height);
        lua_setfield(L, -2, "height");
        lua_pushinteger(L, tree.matIndex);
        lua_setfield(L, -2, "mat");
        lua_pushboolean(L, tree.mirror);
        lua_setfield(L, -2, "mirror");
        lua_pushinteger(L, tree.seed);
        lua_setfield(L, -2, "seed");
        // Lua lists start at 1, so tree 0 goes to index 1. The call also pops the tree's table,
        // leaving the list on top again.
        lua_rawseti(L, -2, lua_Integer(i + 1));
    }
    return 1;
}
}  // namespace

const luaL_Reg* ArboraFunctions() {
    static const luaL_Reg fns[] = {{"arboraTrees", Guard<ArboraTrees>}, {nullptr, nullptr}};
    return fns;
}
}  // namespace host::lua
