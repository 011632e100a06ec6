#pragma once
#include "LuaSupport.h"
#include "shared/host/IPoint2.h"

// Arguments the viewport and mouse functions share.
namespace host::lua {
// A view: its number (1 Top, 2 Front, 3 Left, 4 Perspective) or name; nil
// (or nothing) is the active view. Answers the index (0..3).
int CheckView(lua_State* L, int idx, const char* fn);
// A pixel position from two numbers at idx and idx + 1 (rounded).
IPoint2 CheckPixel(lua_State* L, int idx, const char* fn);
}  // namespace host::lua
