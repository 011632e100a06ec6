// host.objectData(obj): an object's own chunks, the bytes a scene file holds
// for it, so that scripts can compare what objects keep across a save.
#include "LuaHostLib.h"
#include "LuaValues.h"
#include "hostapp/files/ObjectIO.h"
#include "shared/host/INode.h"
#include "shared/host/Object.h"

namespace host::lua {
namespace {
int ObjectData(lua_State* L) {
    Animatable* a = ToAnimatable(L, 1, "host.objectData");
    if (auto* n = dynamic_cast<INode*>(a)) a = n->GetObjectRef() ? n->GetObjectRef()->FindBaseObject() : nullptr;
    auto* t = dynamic_cast<ReferenceTarget*>(a);
    if (!t) Fail("host.objectData expects a node or an object, got " + Describe(L, 1));
    int result = IO_OK;
    std::vector<uint8_t> bytes = SaveObjectData(t, &result);
    if (result != IO_OK) Fail("host.objectData: the object could not save itself");
    lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return 1;
}

}  // namespace

const luaL_Reg* ObjectDataFunctions() {
    static const luaL_Reg fns[] = {{"objectData", Guard<ObjectData>}, {nullptr, nullptr}};
    return fns;
}
}  // namespace host::lua
