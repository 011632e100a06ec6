#include "ArbcamClassDesc.h"
#include "Arbcam.h"
#include "ArbcamLibResources.h"
#include "ArbcamModule.h"
#include "shared/ClassIds.h"

ArbcamClassDesc arbcamDesc;

void* ArbcamClassDesc::Create(BOOL) { return static_cast<Animatable*>(&Arbcam::Instance()); }
const TCHAR* ArbcamClassDesc::ClassName() { return GetString(IDS_LIBDESCRIPTION); }
Class_ID ArbcamClassDesc::ClassID() { return ARBCAM_CLASS_ID; }
const TCHAR* ArbcamClassDesc::Category() { return GetString(IDS_CATEGORY); }
HINSTANCE ArbcamClassDesc::HInstance() { return ArbcamModule(); }
