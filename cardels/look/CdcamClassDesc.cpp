#include "CdcamClassDesc.h"
#include "Cdcam.h"
#include "CardelsModule.h"
#include "CardelsResources.h"

CdcamClassDesc cdcamDesc;

void* CdcamClassDesc::Create(BOOL loading) { return new Cdcam(loading != FALSE); }
const TCHAR* CdcamClassDesc::ClassName() { return GetString(IDS_CDCAM_CLASSNAME); }
SClass_ID CdcamClassDesc::SuperClassID() { return WSM_CLASS_ID; }
Class_ID CdcamClassDesc::ClassID() { return CDCAM_CLASS_ID; }
const TCHAR* CdcamClassDesc::Category() { return GetString(IDS_CATEGORY); }
HINSTANCE CdcamClassDesc::HInstance() { return CardelsModule(); }
