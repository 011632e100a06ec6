// The Arbcam library's entry points: the host loads it, asks for its one
// class descriptor (the "Arbora Camera" utility) and takes its strings and
// dialogs from the module handle.
#include "Arbcam.h"
#include "ArbcamClassDesc.h"
#include "ArbcamLibResources.h"
#include "ArbcamModule.h"
#include "ArbcamResources.h"
#include "shared/host/LibraryModule.h"
#include "shared/host/PluginEntry.h"
#include "shared/host/ResourceSections.h"
#include <iterator>

namespace {
ClassDesc* const kClassDescs[] = {&arbcamDesc};
}  // namespace

StringTable& ArbcamStrings() {
    static StringTable strings;
    return strings;
}

PLUGIN_EXPORT BOOL DllMain(HINSTANCE module, ULONG reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        AttachLibraryModule(ArbcamStrings(), module, JoinResources({&ArbcamLibResources(), &ArbcamResources()}));
    else if (reason == DLL_PROCESS_DETACH)
        Arbcam::Release();
    return TRUE;
}

PLUGIN_EXPORT const TCHAR* LibDescription() { return GetString(IDS_LIBDESCRIPTION); }
PLUGIN_EXPORT int LibNumberClasses() { return int(std::size(kClassDescs)); }
PLUGIN_EXPORT ClassDesc* LibClassDesc(int i) { return i >= 0 && i < LibNumberClasses() ? kClassDescs[i] : nullptr; }
PLUGIN_EXPORT ULONG LibVersion() { return VERSION_3DSMAX; }

// Asked by nobody in the suite; the host's loader may.
PLUGIN_EXPORT int IsDebug() { return 0; }
PLUGIN_EXPORT int GetIDDesc() { return IDS_LIBDESCRIPTION; }
