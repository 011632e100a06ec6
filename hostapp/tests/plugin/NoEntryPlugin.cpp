// A library that is not a plug-in: it exports a description but none of
// the other entry points the host needs.
#include "shared/host/PluginEntry.h"

PLUGIN_EXPORT const TCHAR* LibDescription() { return "no entry points"; }
