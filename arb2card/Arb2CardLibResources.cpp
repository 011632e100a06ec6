/*
 * Supplies the library's category, description and version texts; the empty second list means it
 * has no dialogs.
 */
#include "Arb2CardLibResources.h"
#include "shared/host/Resources.h"

const ModuleResources& Arb2CardLibResources() {
    static const ModuleResources resources{
        {
            {IDS_CATEGORY, "Talvero Software"},
            {IDS_LIBDESCRIPTION, "Arbora To Cardels"},
            {IDS_VERSION, "2.4"},
        },
        {},
    };
    return resources;
}
