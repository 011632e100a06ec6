// The cardels library as the host sees it: its classes, its strings and
// dialogs; the entry points answer from it (shared/host/PluginLibrary.h).
#include "CardelsLibResources.h"
#include "cardels/look/CdcamClassDesc.h"
#include "cardels/look/CdcamResources.h"
#include "cardels/material/CMatClassDesc.h"
#include "cardels/material/CMatResources.h"
#include "cardels/object/TCardelsClassDesc.h"
#include "cardels/object/TCardelsResources.h"
#include "cardels/surf/CdsurfClassDesc.h"
#include "cardels/surf/CdsurfResources.h"
#include "cardels/surf/ModuleSurfaces.h"
#include "shared/host/PluginLibrary.h"

const PluginLibraryInfo& ThisPluginLibrary() {
    // The classes in the order the host lists them: the object, the Look
    // modifier, the Surf modifier and the material; the library's own
    // strings, then each class's section in the same order.
    static const PluginLibraryInfo library{
        .classes = {&tcardelsDesc, &cdcamDesc, &cdsurfDesc, &cmatDesc},
        .resources = {&CardelsLibResources(), &TCardelsResources(), &CdcamResources(), &CdsurfResources(),
                      &CMatResources()},
        .description = IDS_LIBDESCRIPTION,
        .idDesc = IDS_LIBDESCRIPTION,
        .detach = &ModuleSurfaces::Detach,
    };
    return library;
}

// Asked by nobody in the suite; the host's loader may.
PLUGIN_EXPORT ULONG CanAutoDefer() { return 1; }
