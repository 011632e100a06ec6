#pragma once
#include "ClassDesc.h"

// What a plug-in library exports for the host. The loader opens every
// *.dlo, *.dlu and *.dlm of its plug-ins folder with dlopen and looks up:
//
//   required   const TCHAR* LibDescription();
//              int LibNumberClasses();
//              ClassDesc* LibClassDesc(int i);    // null for i out of range
//              ULONG LibVersion();
//   optional   BOOL DllMain(HINSTANCE module, ULONG reason, LPVOID);
//
// The module handle is the handle dlopen gave the loader. Right after
// loading, and before any other call, the loader calls DllMain with
// DLL_PROCESS_ATTACH and that handle; a library keeps it for its resources
// (see Resources.h) and registers its string tables and dialogs there. At
// shutdown it is called once more with DLL_PROCESS_DETACH. A library that
// cannot be opened or lacks a required entry point is reported on stderr
// with its path and the reason, and is skipped.
#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

constexpr ULONG DLL_PROCESS_DETACH = 0;
constexpr ULONG DLL_PROCESS_ATTACH = 1;

// Version of the host SDK a library is built for: release, API and revision
// packed as the host does (release 9000, API 21, revision 0 is 0x23281500).
constexpr ULONG MakeSdkVersion(ULONG release, ULONG api, ULONG revision) {
    return (release << 16) | (api << 8) | revision;
}
constexpr ULONG VERSION_3DSMAX = MakeSdkVersion(9000, 21, 0);
