// The Umbrex library as the host sees it: its one class (the shadow type),
// its strings and dialog; the entry points answer from it
// (shared/host/PluginLibrary.h).
#include "UmbrexClassDesc.h"
#include "UmbrexLibResources.h"
#include "UmbrexResources.h"
#include "shared/host/PluginLibrary.h"

const PluginLibraryInfo& ThisPluginLibrary() {
    static const PluginLibraryInfo library{
        .classes = {&umbrexDesc},
        .resources = {&UmbrexLibResources(), &UmbrexResources()},
        .description = IDS_LIBDESCRIPTION,
        .idDesc = IDS_CLASSNAME,
        // The release the library was made for: 4000, API 8, revision 0.
        .version = MakeSdkVersion(4000, 8, 0),
    };
    return library;
}
