#pragma once
#include "LuaSupport.h"
#include "shared/host/Color.h"
#include "shared/host/FunctionPublishing.h"
#include "shared/host/ParamBlock2.h"

class INode;

namespace host::lua {
constexpr const char* kNodeMeta = "cardelhost.node";
constexpr const char* kObjectMeta = "cardelhost.object";
constexpr const char* kInterfaceMeta = "cardelhost.interface";

// Handles: one userdata per animatable (the same one every time), which
// notices when its animatable is gone.
struct Handle {
    Animatable* anim;
    uint64_t serial;
};
void PushAnimatable(lua_State* L, Animatable* a);
// The animatable of a handle at idx; null for nil. Fails for anything else
// or a handle whose animatable was deleted.
Animatable* ToAnimatable(lua_State* L, int idx, const char* what);
INode* CheckNode(lua_State* L, int idx, const char* what);
bool IsHandle(lua_State* L, int idx);

// Points and colours are tables of three numbers: {x, y, z} (or with the
// keys x, y, z / r, g, b).
void PushPoint3(lua_State* L, const Point3& p);
Point3 CheckPoint3(lua_State* L, int idx, const std::string& what);
// A colour {r, g, b} (or the keys r, g, b) whose components lie from 0 to 1;
// anything else (255, NaN) is refused with that range.
Color CheckColor(lua_State* L, int idx, const std::string& what);
int CheckInt(lua_State* L, int idx, const std::string& what);
float CheckFloat(lua_State* L, int idx, const std::string& what);
bool CheckBool(lua_State* L, int idx, const std::string& what);
// An optional frame number at idx as a time (whole ticks); the host's current
// time when it is absent. `fn` names the function in messages.
// Frames beyond the ticks the host holds (TimeRange.h) are refused.
TimeValue FrameArg(lua_State* L, int idx, const char* fn);
// A frame number as ticks, refused (with `what` in the message) beyond them.
TimeValue FrameTicks(double frame, const std::string& what);

// A parameter's value at t as Lua sees it (angles in degrees, percentages
// as percent, tables as arrays).
void PushParam(lua_State* L, IParamBlock2* pb, const ParamDef& def, TimeValue t);
// Sets a parameter from the Lua value at idx; `what` names it in messages.
void SetParam(lua_State* L, int idx, IParamBlock2* pb, const ParamDef& def, TimeValue t, const std::string& what);

// A published function's parameter and result.
FPValue CheckFPValue(lua_State* L, int idx, ParamType2 type, const std::string& what);
int PushFPValue(lua_State* L, const FPValue& v);

std::string ClassNameOf(Animatable* a);
}  // namespace host::lua
