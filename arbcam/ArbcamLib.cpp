// The Arbcam library as the host sees it: its one class (the "Arbora
// Camera" utility), its strings and dialogs; the entry points answer from it
// (shared/host/PluginLibrary.h).
#include "Arbcam.h"
#include "ArbcamClassDesc.h"
#include "ArbcamLibResources.h"
#include "ArbcamResources.h"
#include "shared/host/PluginLibrary.h"

const PluginLibraryInfo& ThisPluginLibrary() {
    static const PluginLibraryInfo library{
        .classes = {&arbcamDesc},
        .resources = {&ArbcamLibResources(), &ArbcamResources()},
        .description = IDS_LIBDESCRIPTION,
        .idDesc = IDS_LIBDESCRIPTION,
        .detach = &Arbcam::Release,
    };
    return library;
}
