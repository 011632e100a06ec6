#include "AConvClassDesc.h"
#include "AConv.h"
#include "Arb2CardLibResources.h"
#include "Arb2CardModule.h"
#include "shared/ClassIds.h"

AConvClassDesc aconvDesc;

void* AConvClassDesc::Create(BOOL) { return static_cast<Animatable*>(&AConv::Instance()); }
const TCHAR* AConvClassDesc::ClassName() { return GetString(IDS_LIBDESCRIPTION); }
Class_ID AConvClassDesc::ClassID() { return ARB2CARD_CLASS_ID; }
const TCHAR* AConvClassDesc::Category() { return GetString(IDS_CATEGORY); }
HINSTANCE AConvClassDesc::HInstance() { return Arb2CardModule(); }
