// The Arb2Card library's entry points: the host loads it, asks for its one
// class descriptor (the "Arbora To Cardels" utility) and takes its strings
// and dialogs from the module handle.
#include "AConv.h"
#include "AConvClassDesc.h"
#include "AConvResources.h"
#include "Arb2CardLibResources.h"
#include "Arb2CardModule.h"
#include "shared/host/LibraryModule.h"
#include "shared/host/PluginEntry.h"
#include "shared/host/ResourceSections.h"
#include <iterator>

namespace {
ClassDesc* const kClassDescs[] = {&aconvDesc};
}  // namespace

StringTable& Arb2CardStrings() {
    static StringTable strings;
    return strings;
}

PLUGIN_EXPORT BOOL DllMain(HINSTANCE module, ULONG reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        AttachLibraryModule(Arb2CardStrings(), module, JoinResources({&Arb2CardLibResources(), &AConvResources()}));
    else if (reason == DLL_PROCESS_DETACH)
        AConv::Release();
    return TRUE;
}

PLUGIN_EXPORT const TCHAR* LibDescription() { return GetString(IDS_LIBDESCRIPTION); }
PLUGIN_EXPORT int LibNumberClasses() { return int(std::size(kClassDescs)); }
PLUGIN_EXPORT ClassDesc* LibClassDesc(int i) { return i >= 0 && i < LibNumberClasses() ? kClassDescs[i] : nullptr; }
PLUGIN_EXPORT ULONG LibVersion() { return VERSION_3DSMAX; }

// Asked by nobody in the suite; the host's loader may.
PLUGIN_EXPORT int IsDebug() { return 0; }
PLUGIN_EXPORT int GetIDDesc() { return IDS_LIBDESCRIPTION; }
