#pragma once
#include "Pipeline.h"
#include "shared/host/ClassDesc.h"
#include "shared/host/DerivedObject.h"

namespace host {
// Runs an object (a base object, or a stack down to its base object and up
// through its modifiers) into the pipeline state; modifiers receive `node`.
void EvaluateStack(Object* obj, TimeValue t, INode* node, PipelineState& ps);
ClassDesc* DerivedObjectClassDesc();
}  // namespace host
