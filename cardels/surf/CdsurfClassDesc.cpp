/*
 * Registers the modifier with the host as a world-space modifier and turns the host's BOOL into
 * the constructor's loading flag.
 */
#include "CdsurfClassDesc.h"
#include "Cdsurf.h"
#include "CdsurfResources.h"

CdsurfClassDesc cdsurfDesc;

CdsurfClassDesc::CdsurfClassDesc() : CardelsClassDesc(IDS_CDSURF_CLASSNAME) {}

void* CdsurfClassDesc::Create(BOOL loading) { return new Cdsurf(loading != FALSE); }
SClass_ID CdsurfClassDesc::SuperClassID() { return WSM_CLASS_ID; }
Class_ID CdsurfClassDesc::ClassID() { return CDSURF_CLASS_ID; }
