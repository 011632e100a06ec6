// The cardels library's entry points: the host loads it, asks for its class
// descriptors and takes its strings and dialogs from the module handle.
#include "CardelsLibResources.h"
#include "CardelsModule.h"
#include "cardels/look/CdcamClassDesc.h"
#include "cardels/look/CdcamResources.h"
#include "cardels/material/CMatClassDesc.h"
#include "cardels/material/CMatResources.h"
#include "cardels/object/TCardelsClassDesc.h"
#include "cardels/object/TCardelsResources.h"
#include "cardels/surf/CdsurfClassDesc.h"
#include "cardels/surf/CdsurfResources.h"
#include "cardels/surf/ModuleSurfaces.h"
#include "shared/host/CustomControls.h"
#include "shared/host/PluginEntry.h"
#include "shared/host/ResourceSections.h"
#include <iterator>
#include <string>
#include <unordered_map>

namespace {
HINSTANCE hInstance = nullptr;

// The classes in the order the host lists them: the object, the Look
// modifier, the Surf modifier and the material.
ClassDesc* const kClassDescs[] = {
    &tcardelsDesc,
    &cdcamDesc,
    &cdsurfDesc,
    &cmatDesc,
};
}  // namespace

HINSTANCE CardelsModule() { return hInstance; }

const TCHAR* GetString(int id) {
    static std::unordered_map<int, std::string> loaded;
    auto it = loaded.find(id);
    if (it != loaded.end()) return it->second.c_str();
    TCHAR buf[512];
    int n = LoadString(hInstance, UINT(id), buf, int(sizeof buf));
    if (n <= 0) return "";
    return loaded.emplace(id, std::string(buf, size_t(n))).first->second.c_str();
}

PLUGIN_EXPORT BOOL DllMain(HINSTANCE module, ULONG reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        hInstance = module;
        // The library's own strings, then each class's section, in the
        // order of the descriptor table.
        RegisterModuleResources(module, JoinResources({&CardelsLibResources(), &TCardelsResources(), &CdcamResources(),
                                                       &CdsurfResources(), &CMatResources()}));
        static bool controlsReady = false;
        if (!controlsReady) {
            controlsReady = true;
            InitCustomControls(module);
            InitCommonControls();
        }
    } else if (reason == DLL_PROCESS_DETACH) {
        ModuleSurfaces::Detach();
    }
    return TRUE;
}

PLUGIN_EXPORT const TCHAR* LibDescription() { return GetString(IDS_LIBDESCRIPTION); }

PLUGIN_EXPORT int LibNumberClasses() { return int(std::size(kClassDescs)); }

PLUGIN_EXPORT ClassDesc* LibClassDesc(int i) { return i >= 0 && i < LibNumberClasses() ? kClassDescs[i] : nullptr; }

PLUGIN_EXPORT ULONG LibVersion() { return VERSION_3DSMAX; }

// Asked by nobody in the suite; the host's loader may.
PLUGIN_EXPORT int IsDebug() { return 0; }
PLUGIN_EXPORT int GetIDDesc() { return IDS_LIBDESCRIPTION; }
PLUGIN_EXPORT ULONG CanAutoDefer() { return 1; }
