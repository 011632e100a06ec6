/*
 * Builds the library's shared string table on the first call and hands out that same object from
 * then on.
 */
#include "CardelsLibResources.h"
#include "shared/host/Resources.h"

const ModuleResources& CardelsLibResources() {
    static const ModuleResources resources{
        {
            {IDS_LIBDESCRIPTION, "Cardels"},
            {IDS_CATEGORY, "Talvero Software"},
            {IDS_ABOUT, "About"},
            {IDS_VERSION, "2.4"},
        },
        {},
    };
    return resources;
}
