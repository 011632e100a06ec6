#pragma once
#include "LuaValues.h"
#include <functional>

namespace host::lua {
// Registers the metatables of objects and published interfaces.
void RegisterObjectMeta(lua_State* L);
// A parameter (by internal name, across the object's blocks) or a published
// interface (by name) of an animatable: pushes it and answers true, or
// answers false when the object has neither.
bool PushProperty(lua_State* L, Animatable* a, const char* name);
// Sets a parameter by internal name from the value at idx (one undo step);
// answers false when the object has no such parameter.
bool SetProperty(lua_State* L, Animatable* a, const char* name, int idx);
// Internal names of every parameter of the object (for messages).
std::string ParameterNames(Animatable* a);
TimeValue CurrentTime();
// The class named by the string at idx (class name or internal name); fails
// naming `fn` for anything else or an unknown name.
ClassDesc* CheckClass(lua_State* L, int idx, const char* fn);
// A new object of the class, kept by the scene until something refers to it.
ReferenceTarget* MakeInstance(ClassDesc* cd, const char* fn);
// Runs a script's change as one undo step named `name`, unless a hold is
// already open; a change that fails is rolled back.
void Undoable(const char* name, const std::function<void()>& change);
}  // namespace host::lua
