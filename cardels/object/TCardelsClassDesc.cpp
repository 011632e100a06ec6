/*
 * Lets the host create Cardels objects and ask for their class ids, through the single shared
 * descriptor `tcardelsDesc`.
 */
#include "TCardelsClassDesc.h"
#include "TCardels.h"
#include "TCardelsResources.h"

TCardelsClassDesc tcardelsDesc;

TCardelsClassDesc::TCardelsClassDesc() : CardelsClassDesc(IDS_CARDELS_CLASSNAME) {}

void* TCardelsClassDesc::Create(BOOL loading) { return new TCardels(loading != FALSE); }
SClass_ID TCardelsClassDesc::SuperClassID() { return GEOMOBJECT_CLASS_ID; }
Class_ID TCardelsClassDesc::ClassID() { return CARDELS_CLASS_ID; }
