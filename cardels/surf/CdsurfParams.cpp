// The Surf modifier's parameter block, one entry per parameter.
#include "CdsurfParams.h"
#include "CdsurfClassDesc.h"
#include "CdsurfResources.h"

ParamBlockDesc2 cdsurfParamsDesc(
    {.id = kCdsurfParams,
     .name = "params",
     .local_name = IDS_CDSURF_PARAMS,
     .owner = &cdsurfDesc,
     .flags = P_AUTO_CONSTRUCT | P_AUTO_UI,
     .ref = kCdsurfRefParams,
     .rollout = {.dialog = IDD_CDSURF_PARAMS, .title = IDS_CDSURF_PARAMS}},
    {
        // Anything a vertical line can meet: only geometric objects.
        Param(pb_surface, "surface", TYPE_INODE)
            .Label(IDS_SURFACE)
            .OwnerRef(kCdsurfRefSurface)
            .Filter(GEOMOBJECT_CLASS_ID)
            .PickNode(IDC_CDSURF_SURFACE),
        Param(pb_surfanim, "surfanim", TYPE_BOOL).Label(IDS_SURFANIM).Default(false).Check(IDC_CDSURF_SURFANIM),
        Param(pb_surfanir, "surfanir", TYPE_BOOL).Label(IDS_SURFANIR).Default(false).Check(IDC_CDSURF_SURFANIR),
    });
