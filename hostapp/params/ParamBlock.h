#pragma once
#include "KeyTrack.h"
#include "shared/host/ClassDesc.h"
#include "shared/host/ParamBlock2.h"
#include <string>

namespace host {
// Why the last SetValue of this block failed, for messages to the user; ""
// when it succeeded (or the block is not one of the host's).
const std::string& LastParamError(IParamBlock2* pb);

// A new block for the descriptor, owned by owner, holding the defaults.
IParamBlock2* CreateParamBlock(ParamBlockDesc2* desc, ReferenceMaker* owner);
// An empty block that a scene file fills (Load binds it to its descriptor).
IParamBlock2* CreateBlankParamBlock();
// The block class's descriptor (registered as a built-in class).
ClassDesc* ParamBlockClassDesc();
// Converts between a parameter's stored value and a typed one.
bool TypeAccepts(ParamType2 type, ReferenceTarget* target, std::string& why);
// Whether a reference value of parameter `d` may be `target`: its type, and
// for targets other than nodes the class its filter asks for. `accepts`
// says what it takes ("a material").
bool RefParamAccepts(const ParamDef& d, ReferenceTarget* target, std::string& accepts);
}  // namespace host
