// host.setPictureLimit{width=, height=, bytes=}: the largest picture the host
// reads (hostapp/image/PictureLimit.h), for scripts that read larger pictures
// on purpose or want a tighter limit.
#include "LuaHostLib.h"
#include "LuaValues.h"
#include "hostapp/image/PictureLimit.h"
#include <climits>

namespace host::lua {
namespace {
// Field `name` of the table at 1 as a whole number from 1 to `most`; `v`
// keeps its value when the field is absent.
template <typename T>
void LimitField(lua_State* L, const char* name, uint64_t most, T& v) {
    lua_getfield(L, 1, name);
    if (!lua_isnil(L, -1)) {
        int isInt = 0;
        const lua_Integer n = lua_tointegerx(L, -1, &isInt);
        if (!isInt || n < 1 || uint64_t(n) > most)
            Fail(std::string("host.setPictureLimit ") + name + " expects a whole number from 1 to " +
                 std::to_string(most) + ", got " + Describe(L, -1));
        v = T(n);
    }
    lua_pop(L, 1);
}

int SetPictureLimitFn(lua_State* L) {
    if (!lua_istable(L, 1)) Fail("host.setPictureLimit expects a table {width=, height=, bytes=}, got " + Describe(L, 1));
    PictureLimit limit = CurrentPictureLimit();
    LimitField(L, "width", INT32_MAX, limit.width);
    LimitField(L, "height", INT32_MAX, limit.height);
    LimitField(L, "bytes", uint64_t(LLONG_MAX), limit.bytes);
    SetPictureLimit(limit);
    lua_createtable(L, 0, 3);
    lua_pushinteger(L, lua_Integer(limit.width));
    lua_setfield(L, -2, "width");
    lua_pushinteger(L, lua_Integer(limit.height));
    lua_setfield(L, -2, "height");
    lua_pushinteger(L, lua_Integer(limit.bytes));
    lua_setfield(L, -2, "bytes");
    return 1;
}

}  // namespace

const luaL_Reg* PictureFunctions() {
    static const luaL_Reg fns[] = {{"setPictureLimit", Guard<SetPictureLimitFn>}, {nullptr, nullptr}};
    return fns;
}
}  // namespace host::lua
