#pragma once
#include "shared/host/Reference.h"

namespace host {
// Every maker that holds `t` lets go of it, without messages: their slots
// that point at t are cleared and the links on both ends dropped. t itself
// stays (a node kept by an undo record after the user deleted it).
void DropDependents(ReferenceTarget* t);
}  // namespace host
