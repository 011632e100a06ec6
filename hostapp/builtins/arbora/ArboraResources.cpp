/*
 * Holds the Arbora object's two strings and two dialog layouts as one constant table and hands out
 * a reference to it. The main dialog covers tree size, plane mode, scatter and autosizing, the
 * second one the camera settings. The table takes its numbers from the enums in ArboraResources.h,
 * so a new control needs an ID there before it can be listed here.
 */
#include "ArboraResources.h"
#include "shared/host/ResourceSections.h"

namespace host::arbora {
const ModuleResources& ArboraResources() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference. C++ runs this initialisation once even when threads race to it. The
    // inner braces are matched by position: strings first, then dialogs, each with its ID, text
    // and controls.
    static const ModuleResources resources{
        {
            {IDS_ARBORA_MAIN, "Arbora"},
            {IDS_ARBORA_CAMERA, "Camera"},
        },
        {
            {IDD_ARBORA_MAIN,
             "Arbora",
             {
                 Group("Trees"),
                 Label("Width"), Edit(IDC_ARBORA_WIDTH_EDIT), Spin(IDC_ARBORA_WIDTH_SPIN),
                 Label("Height"), Edit(IDC_ARBORA_HEIGHT_EDIT), Spin(IDC_ARBORA_HEIGHT_SPIN),
                 {IDC_ARBORA_ONEPLANE, CTL_RADIO, "One plane"},
                 {IDC_ARBORA_TWOPLANES, CTL_RADIO, "Two planes"},
                 {IDC_ARBORA_BILLBOARD, CTL_RADIO, "Billboard"},
                 Label("Seed"), Edit(IDC_ARBORA_SEED_EDIT), Spin(IDC_ARBORA_SEED_SPIN),
                 Group("Scatter"),
                 Label("Count"), Edit(IDC_ARBORA_COUNT_EDIT), Spin(IDC_ARBORA_COUNT_SPIN),
                 Label("Area width"), Edit(IDC_ARBORA_AREAW_EDIT), Spin(IDC_ARBORA_AREAW_SPIN),
                 Label("Area length"), Edit(IDC_ARBORA_AREAL_EDIT), Spin(IDC_ARBORA_AREAL_SPIN),
                 Label("Scatter seed"), Edit(IDC_ARBORA_SCATTER_EDIT), Spin(IDC_ARBORA_SCATTER_SPIN),
                 Group("Autosize"),
                 {IDC_ARBORA_AUTOSIZE, CTL_CHECKBOX, "Size from material"},
                 Label("Scale"), Edit(IDC_ARBORA_AUTOSCALE_EDIT), Spin(IDC_ARBORA_AUTOSCALE_SPIN), Label("%"),
                 {IDC_ARBORA_AUTOMAT, CTL_BUTTON, "Material"},
             }},
            {IDD_ARBORA_CAMERA,
             "Camera",
             {
                 {IDC_ARBORA_CAMERA, CTL_BUTTON, "Pick Camera"},
                 {IDC_ARBORA_CAMLIMIT, CTL_CHECKBOX, "Limit to visibility"},
                 {IDC_ARBORA_CAMLOOK, CTL_CHECKBOX, "Trees facing the camera"},
                 Label("Expand"), Edit(IDC_ARBORA_CAMWIDTH_EDIT), Spin(IDC_ARBORA_CAMWIDTH_SPIN), Label("%"),
                 Label("Back offset"), Edit(IDC_ARBORA_CAMBHO_EDIT), Spin(IDC_ARBORA_CAMBHO_SPIN),
                 Label("Far clipping plane"), Edit(IDC_ARBORA_CAMFAR_EDIT), Spin(IDC_ARBORA_CAMFAR_SPIN),
             }},
        },
    };
    return resources;
}
}  // namespace host::arbora
