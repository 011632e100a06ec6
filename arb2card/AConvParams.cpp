// The converter's block, one entry per parameter.
#include "AConvParams.h"
#include "AConvClassDesc.h"
#include "AConvResources.h"
#include "shared/ClassIds.h"

// Describes the converter's single parameter block and ties it to aconvDesc, with flags that have
// the host build both the block and its rollup. An entry joins a parameter ID to its control. By
// default the camera limit is respected and the Arbora node is deleted after the conversion.
ParamBlockDesc2 aconvParamsDesc(
    {.id = kAConvParams,
     .name = "AConvParams",
     .local_name = IDS_ACONV_PARAMS,
     .owner = &aconvDesc,
     .flags = P_AUTO_CONSTRUCT | P_AUTO_UI,
     .ref = kRefAConvParams,
     .rollout = {.dialog = IDD_ACONV_PARAMS, .title = IDS_ACONV_PARAMS}},
    {
        // Only an Arbora object can be picked.
        Param(pb_arbora, "arbora", TYPE_INODE)
            .Label(IDS_ACONV_ARBORA)
            .Filter(GEOMOBJECT_CLASS_ID, ARBORA_CLASS_ID)
            .PickNode(IDC_ACONV_ARBORA),
        Param(pb_camlimit, "camlimit", TYPE_BOOL).Label(IDS_ACONV_CAMLIMIT).Default(false).Check(IDC_ACONV_CAMLIMIT),
        Param(pb_delete, "delete", TYPE_BOOL).Label(IDS_ACONV_DELETE).Default(true).Check(IDC_ACONV_DELETE),
    });
