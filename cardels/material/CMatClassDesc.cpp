#include "CMatClassDesc.h"
#include "CMat.h"
#include "CardelsModule.h"
#include "CardelsResources.h"
#include "shared/ClassIds.h"

CMatClassDesc cmatDesc;

void* CMatClassDesc::Create(BOOL loading) { return new CMat(loading != FALSE); }
const TCHAR* CMatClassDesc::ClassName() { return GetString(IDS_CMAT_CLASSNAME); }
Class_ID CMatClassDesc::ClassID() { return CMAT_CLASS_ID; }
const TCHAR* CMatClassDesc::Category() { return GetString(IDS_CATEGORY); }
HINSTANCE CMatClassDesc::HInstance() { return CardelsModule(); }
