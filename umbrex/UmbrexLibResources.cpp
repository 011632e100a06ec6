/*
 * Keeps the library-wide strings in one table, built on the first call and shared by later ones.
 */
#include "UmbrexLibResources.h"
#include "shared/host/Resources.h"

const ModuleResources& UmbrexLibResources() {
    static const ModuleResources resources{
        {
            {IDS_LIBDESCRIPTION, "Umbrex"},
            {IDS_CATEGORY, "Talvero Software"},
            {IDS_VERSION, "2.4"},
        },
        {},
    };
    return resources;
}
