#pragma once

struct lua_State;

namespace host::lua {
// host.render{...}: renders through a camera node into a PNG.
int Render(lua_State* L);
// host.pixel(file, x, y): a pixel of a PNG file.
int Pixel(lua_State* L);
// host.clock(): wall-clock seconds.
int Clock(lua_State* L);
// host.evaluate(node [, frame]): the evaluated mesh's counts.
int Evaluate(lua_State* L);
}  // namespace host::lua
