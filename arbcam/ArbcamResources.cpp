/*
 * Builds the camera utility's string table and its one dialog as a single static object. The
 * parameter block refers to the strings by number for its labels and title, while the dialog
 * carries its own literal captions, so a changed wording such as "Limit to visibility" has to be
 * made in both lists. Each "-->" checkbox is listed just ahead of the value it governs, and a
 * numeric value takes an edit and a spin control, both of which the block names.
 */
#include "ArbcamResources.h"
#include "shared/host/ResourceSections.h"

const ModuleResources& ArbcamResources() {
    // A function-local static is initialised on first use, by one thread only, so callers need no
    // set-up order. IDS_ARBCAM_UPDATED holds one %d, so formatting it takes one int argument.
    static const ModuleResources resources{
        {
            {IDS_ARBCAM_PARAMS, "Parameters"},
            {IDS_ARBCAM_SEARCHING, "Searching Arbora objects in scene..."},
            {IDS_ARBCAM_UPDATED, "%d Arbora objects updated."},
            {IDS_ARBCAM_CAMERA, "Camera"},
            {IDS_ARBCAM_CAMLIMIT, "Limit to visibility"},
            {IDS_ARBCAM_CAMLOOK, "Trees facing the camera"},
            {IDS_ARBCAM_CAMWIDTH, "Expand"},
            {IDS_ARBCAM_CAMFAR, "Far clipping plane"},
            {IDS_ARBCAM_UPDCAMLIMIT, "Update Limit to visibility"},
            {IDS_ARBCAM_UPDCAMLOOK, "Update Trees facing the camera"},
            {IDS_ARBCAM_UPDCAMWIDTH, "Update Expand"},
            {IDS_ARBCAM_UPDCAMFAR, "Update Far clipping plane"},
        },
        {
            {IDD_ARBCAM_PARAMS,
             "Parameters",
             {
                 {IDC_ARBCAM_TITLE, CTL_STATIC, "Arbora Camera"},
                 Group("Pick Camera"),
                 {IDC_ARBCAM_CAMERA, CTL_BUTTON, "Pick"},
                 Group("Parameters"),
                 Label("Update"),
                 {IDC_ARBCAM_UPDCAMLIMIT, CTL_CHECKBOX, "-->"},
                 {IDC_ARBCAM_CAMLIMIT, CTL_CHECKBOX, "Limit to visibility"},
                 {IDC_ARBCAM_UPDCAMLOOK, CTL_CHECKBOX, "-->"},
                 {IDC_ARBCAM_CAMLOOK, CTL_CHECKBOX, "Trees facing the camera"},
                 {IDC_ARBCAM_UPDCAMWIDTH, CTL_CHECKBOX, "-->"},
                 Label("Expand"),
                 Edit(IDC_ARBCAM_CAMWIDTH_EDIT),
                 Spin(IDC_ARBCAM_CAMWIDTH_SPIN),
                 Label("%"),
                 {IDC_ARBCAM_UPDCAMFAR, CTL_CHECKBOX, "-->"},
                 Label("Far clipping plane"),
                 Edit(IDC_ARBCAM_CAMFAR_EDIT),
                 Spin(IDC_ARBCAM_CAMFAR_SPIN),
                 {IDC_ARBCAM_UPDATE, CTL_BUTTON, "Update"},
             }},
        },
    };
    return resources;
}
