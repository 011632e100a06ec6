/*
 * Supplies the texts and the rollout layout of the material as one table, with strings looked up
 * by ID and dialog items listed group by group. The parameter block's entries name the same
 * control IDs, so an ID changed on one side must change on the other.
 */
#include "CMatResources.h"
#include "shared/host/ResourceSections.h"

// The table is built on the first call and not at load time, so code that runs during static
// initialisation in another source file can already ask for it. The language makes that first
// construction happen once even with several threads.
const ModuleResources& CMatResources() {
    static const ModuleResources resources{
        {
            {IDS_CMAT_CLASSNAME, "Cardels Material"},
            {IDS_CMAT_PARAMS, "Parameters"},
            {IDS_CMAT_MATERIAL1, "Base Material"},
            {IDS_CMAT_WIDTH, "Width"},
            {IDS_CMAT_HEIGHT, "Height"},
            {IDS_CMAT_VSHADOWMAP, "Vertical shadow map"},
            {IDS_CMAT_HSHADOWMAP, "Horizontal shadow map"},
            {IDS_CMAT_ILLUMINATION, "Illumination"},
            {IDS_CMAT_ILLUMSELF, "Illumination Self Value"},
            {IDS_CMAT_MBASE, "MBase"},
        },
        {
            {IDD_CMAT,
             "Parameters",
             {
                 {IDC_CMAT_MATERIAL1, CTL_BUTTON, "Base Material:"},
                 Group("Cardels size"),
                 Label("Width"),
                 Edit(IDC_CMAT_WIDTH_EDIT),
                 Spin(IDC_CMAT_WIDTH_SPIN),
                 Label("Height"),
                 Edit(IDC_CMAT_HEIGHT_EDIT),
                 Spin(IDC_CMAT_HEIGHT_SPIN),
                 Group("Shadow Textures"),
                 {IDC_CMAT_VSHADOWMAP, CTL_BUTTON, "Vertical"},
                 {IDC_CMAT_HSHADOWMAP, CTL_BUTTON, "Horizontal"},
                 Group("Illumination"),
                 Label("Light"),
                 {IDC_CMAT_ILLUMINATION_SLIDER, CTL_SLIDER, ""},
                 Edit(IDC_CMAT_ILLUMINATION_EDIT),
                 Label("%"),
                 Label("Self"),
                 Label("Self Value"),
                 Edit(IDC_CMAT_ILLUMSELF_EDIT),
                 Spin(IDC_CMAT_ILLUMSELF_SPIN),
                 Label("%"),
                 Group("About"),
                 {IDC_CMAT_ABOUT, CTL_STATIC, "Cardels Material"},
                 Label("Cardels Material works with the Cardels plugin to set automatically the size of cardels "
                       "from the assigned material (AutoSize parameter)"),
             }},
        },
    };
    // The reference stays valid until the static objects are destroyed at exit, so callers may
    // keep it and must not free it.
    return resources;
}
