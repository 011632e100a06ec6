// The Arb2Card library as the host sees it: its one class (the "Arbora To
// Cardels" utility), its strings and dialogs; the entry points answer from
// it (shared/host/PluginLibrary.h).
#include "AConv.h"
#include "AConvClassDesc.h"
#include "AConvResources.h"
#include "Arb2CardLibResources.h"
#include "shared/host/PluginLibrary.h"

const PluginLibraryInfo& ThisPluginLibrary() {
    static const PluginLibraryInfo library{
        .classes = {&aconvDesc},
        .resources = {&Arb2CardLibResources(), &AConvResources()},
        .description = IDS_LIBDESCRIPTION,
        .idDesc = IDS_LIBDESCRIPTION,
        .detach = &AConv::Release,
    };
    return library;
}
