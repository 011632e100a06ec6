#pragma once
#include "shared/host/Resources.h"

namespace host {
// The module handle of the host's own classes (their strings and dialogs).
HINSTANCE HostModule();
// Adds strings and dialogs of a built-in class to the host module's
// resources (one table for all built-in classes; IDs already there keep
// their string or dialog).
void AddHostResources(const ModuleResources& res);
// Registers the host's built-in classes in the class directory.
void RegisterBuiltins();
}  // namespace host
