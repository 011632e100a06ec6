/*
 * Defines the material's single class descriptor, whose Create passes the host's loading flag on
 * to a new material.
 */
#include "CMatClassDesc.h"
#include "CMat.h"
#include "CMatResources.h"
#include "shared/ClassIds.h"

CMatClassDesc cmatDesc;

CMatClassDesc::CMatClassDesc() : CardelsClassDesc(IDS_CMAT_CLASSNAME), IMtlRender_Compatibility_MtlBase(this) {}

void* CMatClassDesc::Create(BOOL loading) { return new CMat(loading != FALSE); }
Class_ID CMatClassDesc::ClassID() { return CMAT_CLASS_ID; }
