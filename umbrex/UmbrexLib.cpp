// The Umbrex library's entry points: the host loads it, asks for its one
// class descriptor and takes its strings and dialog from the module handle.
#include "UmbrexClassDesc.h"
#include "UmbrexLibResources.h"
#include "UmbrexModule.h"
#include "UmbrexResources.h"
#include "shared/host/CustomControls.h"
#include "shared/host/PluginEntry.h"
#include "shared/host/ResourceSections.h"
#include <string>
#include <unordered_map>

namespace {
HINSTANCE hInstance = nullptr;

// The release the library was made for: 4000, API 8, revision 0.
constexpr ULONG kUmbrexLibVersion = MakeSdkVersion(4000, 8, 0);
}  // namespace

HINSTANCE UmbrexModule() { return hInstance; }

// Each string is kept once loaded, so a pointer handed out stays valid
// while other strings are loaded.
const TCHAR* GetString(int id) {
    if (!hInstance) return nullptr;
    static std::unordered_map<int, std::string> loaded;
    auto it = loaded.find(id);
    if (it != loaded.end()) return it->second.c_str();
    TCHAR buf[256];
    const int n = LoadString(hInstance, UINT(id), buf, int(sizeof buf));
    if (n <= 0) return nullptr;
    return loaded.emplace(id, std::string(buf, size_t(n))).first->second.c_str();
}

PLUGIN_EXPORT BOOL DllMain(HINSTANCE module, ULONG reason, LPVOID) {
    hInstance = module;
    if (reason == DLL_PROCESS_ATTACH) {
        RegisterModuleResources(module, JoinResources({&UmbrexLibResources(), &UmbrexResources()}));
        static bool controlsReady = false;
        if (!controlsReady) {
            controlsReady = true;
            InitCustomControls(module);
            InitCommonControls();
        }
    }
    return TRUE;
}

PLUGIN_EXPORT const TCHAR* LibDescription() { return GetString(IDS_LIBDESCRIPTION); }

PLUGIN_EXPORT int LibNumberClasses() { return 1; }

PLUGIN_EXPORT ClassDesc* LibClassDesc(int i) { return i == 0 ? &umbrexDesc : nullptr; }

PLUGIN_EXPORT ULONG LibVersion() { return kUmbrexLibVersion; }

// Asked by nobody in the suite; the host's loader may.
PLUGIN_EXPORT int IsDebug() { return 0; }
PLUGIN_EXPORT int GetIDDesc() { return IDS_CLASSNAME; }
