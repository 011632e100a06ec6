#pragma once
#include "ClassDesc.h"
#include "PluginEntry.h"
#include "Resources.h"
#include "StringTable.h"
#include <vector>

// What a plug-in library tells the host about itself. The entry points every
// library exports (DllMain, LibDescription, LibNumberClasses, LibClassDesc,
// LibVersion, IsDebug, GetIDDesc) are written once, in PluginLibrary.cpp,
// which a library links as the target plugin_library_entry; they answer
// from the one PluginLibraryInfo the library defines in its <Lib>Lib.cpp:
//
//   const PluginLibraryInfo& ThisPluginLibrary() {
//       static const PluginLibraryInfo library{
//           .classes = {&aconvDesc},
//           .resources = {&Arb2CardLibResources(), &AConvResources()},
//           .description = IDS_LIBDESCRIPTION,
//           .idDesc = IDS_LIBDESCRIPTION,
//           .detach = [] { AConv::Release(); },
//       };
//       return library;
//   }
//
// A library exports further entry points of its own beside these.
struct PluginLibraryInfo {
    // The classes in the order the host lists them.
    std::vector<ClassDesc*> classes;
    // The library's own strings and dialogs, then each class's section in
    // the order of `classes`; joined and registered under the module handle
    // when the host attaches the library.
    std::vector<const ModuleResources*> resources;
    // The string LibDescription answers, and the number GetIDDesc answers.
    int description = 0;
    int idDesc = 0;
    // The host SDK version LibVersion answers.
    ULONG version = VERSION_3DSMAX;
    // What the library releases when the host detaches it; may be null.
    void (*detach)() = nullptr;
};

// Defined once by each library.
const PluginLibraryInfo& ThisPluginLibrary();

// The library's string table, which also keeps the module handle the host
// handed over at load.
StringTable& PluginLibraryStrings();
inline HINSTANCE PluginLibraryModule() { return PluginLibraryStrings().Module(); }

// A text of the library's string table; "" when it has none. The pointer
// stays valid until the library is unloaded.
inline const TCHAR* GetString(int id) { return PluginLibraryStrings().Get(id); }
