#pragma once
#include "shared/host/PluginLibrary.h"

// The Umbrex library's module handle, as the host handed it over at load;
// its strings are read with GetString (shared/host/PluginLibrary.h).
inline HINSTANCE UmbrexModule() { return PluginLibraryModule(); }
