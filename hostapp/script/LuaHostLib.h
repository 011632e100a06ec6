#pragma once
#include <lua.hpp>

// The parts of the `host` library, each a list of functions ending in
// {nullptr, nullptr}; RegisterHostLibrary (LuaHost.h) puts them together.
namespace host::lua {
// host.create, host.new, host.nodes, host.getNode, host.classes, host.reset,
// host.undo, host.redo: objects and the scene.
const luaL_Reg* ObjectFunctions();
// host.mesh: an evaluated node's mesh.
const luaL_Reg* MeshFunctions();
// host.save, host.load: scene files.
const luaL_Reg* FileFunctions();
// host.edit, host.panel, host.press, host.setControl, host.rollup: the command panel.
const luaL_Reg* PanelFunctions();
// host.answer, host.messages, host.status, host.cancelProgress: message
// boxes, the status line and the progress display.
const luaL_Reg* MessageFunctions();
// host.arboraTrees: an Arbora object's trees.
const luaL_Reg* ArboraFunctions();
// host.render, host.pixel, host.clock, host.evaluate, host.renderBegin,
// host.renderEnd: renders and their brackets.
const luaL_Reg* RenderFunctions();

// Where a state keeps host.command, in its registry.
constexpr const char* kCommandKey = "cardelhost.command";

// The host table's fields (host.time, host.animate, ...), read and set.
int HostIndex(lua_State* L);
int HostNewIndex(lua_State* L);
}  // namespace host::lua
