// The Umbrex shadow type's parameter block, one entry per parameter, in
// the order of its declaration.
#include "UmbrexParams.h"
#include "UmbrexClassDesc.h"
#include "UmbrexResources.h"

// Each entry carries its own ID, so the order here is free of the numbering: pb_disablexc, 7,
// stands before pb_bias, 3. The radio lists pair up by position, so IDC_OPAQUE stores 0,
// IDC_FROM_MATERIAL 1 and IDC_CUSTOM 2, and both must be changed together. OwnerRef places the map
// in the type's reference kRefMap, where CustomMap finds it. The size range is wider than what the
// standard map may accept; when that map comes out another size, Update draws no cards and lets
// the nodes cast their ordinary shadows.
ParamBlockDesc2 umbrexParamsDesc(
    {.id = kUmbrexParams,
     .name = "params",
     .local_name = IDS_PARAMS,
     .owner = &umbrexDesc,
     .flags = P_AUTO_CONSTRUCT | P_AUTO_UI,
     .ref = kRefParams,
     .rollout = {.dialog = IDD_UMBREX, .title = IDS_PARAMS}},
    {
        Param(pb_typemap, "typemap", TYPE_INT)
            .Label(IDS_IMAGE)
            .Default(int(kImageFromMaterial))
            .Range(0, 2)
            .Radio({IDC_OPAQUE, IDC_FROM_MATERIAL, IDC_CUSTOM},
                   {kImageOpaque, kImageFromMaterial, kImageCustom}),
        Param(pb_map, "map", TYPE_TEXMAP).Label(IDS_MAP).OwnerRef(kRefMap).MapButton(IDC_MAP),
        Param(pb_disablecache, "disablecache", TYPE_BOOL)
            .Label(IDS_DISABLECACHE)
            .Default(false)
            .Check(IDC_DISABLECACHE),
        Param(pb_disablexc, "disablexc", TYPE_BOOL).Label(IDS_DISABLEXC).Default(false).Check(IDC_DISABLEXC),
        Param(pb_bias, "bias", TYPE_FLOAT, P_ANIMATABLE)
            .Label(IDS_BIAS)
            .Default(1.0f)
            .Range(0.0, 1000000000.0)
            .Spinner(EDITTYPE_FLOAT, IDC_BIAS_EDIT, IDC_BIAS_SPIN, SPIN_AUTOSCALE),
        Param(pb_size, "size", TYPE_INT, P_ANIMATABLE)
            .Label(IDS_MAPSIZE)
            .Default(512)
            .Range(0, 999999)
            .Spinner(EDITTYPE_INT, IDC_SIZE_EDIT, IDC_SIZE_SPIN, SPIN_AUTOSCALE),
        Param(pb_sample, "sample", TYPE_FLOAT, P_ANIMATABLE)
            .Label(IDS_SAMPLERANGE)
            .Default(4.0f)
            .Range(0.0, 1000000000.0)
            .Spinner(EDITTYPE_FLOAT, IDC_SAMPLE_EDIT, IDC_SAMPLE_SPIN, SPIN_AUTOSCALE),
        Param(pb_absolute, "absolute", TYPE_BOOL).Label(IDS_ABSOLUTE).Default(true).Check(IDC_ABSOLUTE),
    });
