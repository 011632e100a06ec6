#pragma once
#include <lua.hpp>

// The parts of the `host` library, each a list of functions ending in
// {nullptr, nullptr}, one per file of script/. RegisterHostLibrary puts the
// ones it lists together; a new function goes into one of these lists (or a
// new list that RegisterHostLibrary names).
namespace host::lua {
// Makes the global `host` of a state: every list below, the object and node
// metatables, and the fields behind the table's metatable.
void RegisterHostLibrary(lua_State* L);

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
// host.objectData: an object's own chunks as a scene file holds them.
const luaL_Reg* ObjectDataFunctions();
// host.setPictureLimit: the largest picture the host reads.
const luaL_Reg* PictureFunctions();
// host.splines, host.polyShape: the knots of a Line, and any shape's polylines.
const luaL_Reg* ShapeFunctions();
// host.viewport, host.setViewport, host.zoomExtents, host.toScreen,
// host.toWorld, host.viewportImage, host.snap: the four views.
const luaL_Reg* ViewportFunctions();
// host.click, host.drag, host.mouseMove, host.rightClick, host.key,
// host.commandMode, host.createMode, host.pickMode, host.subObjectLevel,
// host.subObjectTypes, host.subObjectCenters, host.subObjectTMs,
// host.selection: the mouse and keys in the views.
const luaL_Reg* MouseFunctions();

// Where a state keeps host.command, in its registry.
constexpr const char* kCommandKey = "cardelhost.command";

// The host table's fields (host.time, host.animate, ...), read and set.
int HostIndex(lua_State* L);
int HostNewIndex(lua_State* L);
}  // namespace host::lua
