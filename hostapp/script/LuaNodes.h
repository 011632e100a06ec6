/*
 * Declares the call that registers node metatables for scripts.
 */
#pragma once
#include "LuaValues.h"

namespace host::lua {
void RegisterNodeMeta(lua_State* L);
}
