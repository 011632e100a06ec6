#include "CdsurfClassDesc.h"
#include "Cdsurf.h"
#include "CdsurfResources.h"

CdsurfClassDesc cdsurfDesc;

CdsurfClassDesc::CdsurfClassDesc() : CardelsClassDesc(IDS_CDSURF_CLASSNAME) {}

void* CdsurfClassDesc::Create(BOOL loading) { return new Cdsurf(loading != FALSE); }
SClass_ID CdsurfClassDesc::SuperClassID() { return WSM_CLASS_ID; }
Class_ID CdsurfClassDesc::ClassID() { return CDSURF_CLASS_ID; }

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
