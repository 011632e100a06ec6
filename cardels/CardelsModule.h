#pragma once
#include "shared/host/PluginLibrary.h"

// The library's module handle, as the host handed it over at load; its
// strings are read with GetString (shared/host/PluginLibrary.h).
inline HINSTANCE CardelsModule() { return PluginLibraryModule(); }
