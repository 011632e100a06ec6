// The entry points of a plug-in library, answered from the library's
// PluginLibraryInfo. Linked into each library (target plugin_library_entry),
// so every symbol here is the library's own.
#include "PluginLibrary.h"
#include "CustomControls.h"
#include "ResourceSections.h"

StringTable& PluginLibraryStrings() {
    static StringTable strings;
    return strings;
}

// At attach the library keeps the module handle for its string table,
// registers its resources under it and, the first time only, initialises
// the host's custom controls for the module and the common controls.
PLUGIN_EXPORT BOOL DllMain(HINSTANCE module, ULONG reason, LPVOID) {
    const PluginLibraryInfo& library = ThisPluginLibrary();
    if (reason == DLL_PROCESS_ATTACH) {
        PluginLibraryStrings().SetModule(module);
        RegisterModuleResources(module, JoinResources(library.resources));
        static bool controlsReady = false;
        if (!controlsReady) {
            controlsReady = true;
            InitCustomControls(module);
            InitCommonControls();
        }
    } else if (reason == DLL_PROCESS_DETACH && library.detach) {
        library.detach();
    }
    return TRUE;
}

PLUGIN_EXPORT const TCHAR* LibDescription() { return GetString(ThisPluginLibrary().description); }
PLUGIN_EXPORT int LibNumberClasses() { return int(ThisPluginLibrary().classes.size()); }
PLUGIN_EXPORT ClassDesc* LibClassDesc(int i) {
    const std::vector<ClassDesc*>& classes = ThisPluginLibrary().classes;
    return i >= 0 && size_t(i) < classes.size() ? classes[size_t(i)] : nullptr;
}
PLUGIN_EXPORT ULONG LibVersion() { return ThisPluginLibrary().version; }

// Asked by nobody in the suite; the host's loader may.
PLUGIN_EXPORT int IsDebug() { return 0; }
PLUGIN_EXPORT int GetIDDesc() { return ThisPluginLibrary().idDesc; }
