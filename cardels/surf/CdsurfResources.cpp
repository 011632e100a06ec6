/*
 * Holds the modifier's strings and dialog layouts in one table, keyed by the IDs that its class,
 * parameter block and dialog procedure use.
 */
#include "CdsurfResources.h"
#include "shared/host/ResourceSections.h"

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const ModuleResources& CdsurfResources() {
    static const ModuleResources resources{
        {
            {IDS_CDSURF_CLASSNAME, "Cardels Surf"},
            {IDS_CDSURF_PARAMS, "Parameters"},
            {IDS_SURFACE, "Surface"},
            {IDS_SURFANIM, "Follow Surface Animation"},
            {IDS_SURFANIR, "Only in render"},
        },
        {
            {IDD_CDSURF_PARAMS,
             "Parameters",
             {
                 Group("Surface"),
                 {IDC_CDSURF_SURFACE, CTL_BUTTON, "Pick Surface"},
                 {IDC_CDSURF_UPDATE, CTL_BUTTON, "Update"},
                 {IDC_CDSURF_SURFANIM, CTL_CHECKBOX, "Follow Surface Animation"},
                 {IDC_CDSURF_SURFANIR, CTL_CHECKBOX, "Only in Render"},
             }},
            {IDD_CDSURF_ABOUT, "About", {{IDC_CDSURF_ABOUT_TITLE, CTL_STATIC, "Cardels Surface"}}},
        },
    };
    return resources;
}
