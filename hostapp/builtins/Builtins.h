#pragma once
#include "shared/host/WinTypes.h"

namespace host {
// The module handle of the host's own classes (their strings and dialogs).
HINSTANCE HostModule();
// Registers the host's built-in classes in the class directory.
void RegisterBuiltins();
}  // namespace host
