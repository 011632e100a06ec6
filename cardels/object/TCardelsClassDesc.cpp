#include "TCardelsClassDesc.h"
#include "CardelsModule.h"
#include "CardelsResources.h"
#include "TCardels.h"

TCardelsClassDesc tcardelsDesc;

void* TCardelsClassDesc::Create(BOOL loading) { return new TCardels(loading != FALSE); }
const TCHAR* TCardelsClassDesc::ClassName() { return GetString(IDS_CARDELS_CLASSNAME); }
SClass_ID TCardelsClassDesc::SuperClassID() { return GEOMOBJECT_CLASS_ID; }
Class_ID TCardelsClassDesc::ClassID() { return CARDELS_CLASS_ID; }
const TCHAR* TCardelsClassDesc::Category() { return GetString(IDS_CATEGORY); }
HINSTANCE TCardelsClassDesc::HInstance() { return CardelsModule(); }
