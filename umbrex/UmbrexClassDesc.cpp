/*
 * Describes the shadow type to the host through one shared object, umbrexDesc, which creates the
 * types, owns the parameter block's description and is listed by the library.
 */
#include "UmbrexClassDesc.h"
#include "Umbrex.h"
#include "UmbrexLibResources.h"
#include "UmbrexModule.h"
#include "UmbrexResources.h"
#include "shared/ClassIds.h"

UmbrexClassDesc umbrexDesc;

void* UmbrexClassDesc::Create(BOOL loading) { return new UmbrexType(loading != FALSE); }
const TCHAR* UmbrexClassDesc::ClassName() { return GetString(IDS_CLASSNAME); }
Class_ID UmbrexClassDesc::ClassID() { return UMBREX_CLASS_ID; }
const TCHAR* UmbrexClassDesc::Category() { return GetString(IDS_CATEGORY); }
HINSTANCE UmbrexClassDesc::HInstance() { return UmbrexModule(); }
