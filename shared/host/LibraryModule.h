#pragma once
#include "CustomControls.h"
#include "Resources.h"
#include "StringTable.h"

// What a plug-in library does when the host attaches it (DllMain with
// DLL_PROCESS_ATTACH): it keeps the module handle for its string table,
// registers its resources under it and, the first time only, initialises
// the host's custom controls for the module and the common controls.
inline void AttachLibraryModule(StringTable& strings, HINSTANCE module, const ModuleResources& resources) {
    strings.SetModule(module);
    RegisterModuleResources(module, resources);
    static bool controlsReady = false;
    if (!controlsReady) {
        controlsReady = true;
        InitCustomControls(module);
        InitCommonControls();
    }
}
