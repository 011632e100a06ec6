/*
 * Holds the library-wide strings in one static table, built on the first call and returned by
 * reference; its second list is empty.
 */
#include "ArbcamLibResources.h"
#include "shared/host/Resources.h"

const ModuleResources& ArbcamLibResources() {
    static const ModuleResources resources{
        {
            {IDS_CATEGORY, "Talvero Software"},
            {IDS_LIBDESCRIPTION, "Arbora Camera"},
            {IDS_VERSION, "2.4"},
        },
        {},
    };
    return resources;
}
