/*
 * Defines the one descriptor that identifies the Look modifier to the host and creates instances,
 * passing on the loading flag.
 */
#include "CdcamClassDesc.h"
#include "Cdcam.h"
#include "CdcamResources.h"

CdcamClassDesc cdcamDesc;

CdcamClassDesc::CdcamClassDesc() : CardelsClassDesc(IDS_CDCAM_CLASSNAME) {}

void* CdcamClassDesc::Create(BOOL loading) { return new Cdcam(loading != FALSE); }
SClass_ID CdcamClassDesc::SuperClassID() { return WSM_CLASS_ID; }
Class_ID CdcamClassDesc::ClassID() { return CDCAM_CLASS_ID; }
