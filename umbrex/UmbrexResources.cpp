/*
 * Supplies the shadow type's strings and the controls of its rollout. The parameter entries in
 * umbrexParamsDesc refer to these controls by ID, so a control removed here would leave its
 * parameter without one. Dialog captions and parameter labels are separate texts: the check box
 * reads "Disable texture cache" while the label is "Disable Cache", and changing one leaves the
 * other as it was. The title holds the bare name because UmbrexParamDlg adds the version.
 */
#include "UmbrexResources.h"
#include "shared/host/ResourceSections.h"

const ModuleResources& UmbrexResources() {
    // Built once, on the first call, and kept until the program ends, so ThisPluginLibrary can
    // store its address.
    static const ModuleResources resources{
        {
            {IDS_PARAMS, "Parameters"},
            {IDS_SPIN, "Spin"},
            {IDS_BIAS, "Bias"},
            {IDS_MAPSIZE, "Map Size"},
            {IDS_SAMPLERANGE, "Sample Range"},
            {IDS_IMAGE, "Image"},
            {IDS_MAP, "Map"},
            {IDS_ABSOLUTE, "Absolute Map Bias"},
            {IDS_DISABLECACHE, "Disable Cache"},
            {IDS_DISABLEXC, "Disable Exclusivity"},
            {IDS_NO_MEMORY, "No available memory for buffer, Umbrex aborted"},
            {IDS_ERROR_CAPTION, "Umbrex Error"},
            {IDS_CLASSNAME, "Umbrex"},
        },
        {
            // 108 x 172 dialog units, 8-point "MS Sans Serif".
            {IDD_UMBREX,
             "Parameters",
             {
                 {IDC_TITLE, CTL_STATIC, "Umbrex"},
                 Group("Shadow Image"),
                 {IDC_OPAQUE, CTL_RADIO, "Opaque"},
                 {IDC_FROM_MATERIAL, CTL_RADIO, "From opacity material"},
                 {IDC_CUSTOM, CTL_RADIO, "Custom"},
                 {IDC_MAP, CTL_BUTTON, "None"},
                 {IDC_DISABLECACHE, CTL_CHECKBOX, "Disable texture cache"},
                 {IDC_DISABLEXC, CTL_CHECKBOX, "Disable exclusivity buffer"},
                 Label("Bias"),
                 Edit(IDC_BIAS_EDIT),
                 Spin(IDC_BIAS_SPIN),
                 Label("Size"),
                 Edit(IDC_SIZE_EDIT),
                 Spin(IDC_SIZE_SPIN),
                 Label("Sample Range"),
                 Edit(IDC_SAMPLE_EDIT),
                 Spin(IDC_SAMPLE_SPIN),
                 {IDC_ABSOLUTE, CTL_CHECKBOX, "Absolute Map Bias"},
             }},
        },
    };
    return resources;
}
