#pragma once
#include "INode.h"

// A select-by-name dialog (Interface::DoHitByNameDialog): the scene's nodes
// by name, those the filter accepts offered for ticking; the button hands
// the ticked nodes to proc in the order they were ticked.
class HOST_API HitByNameDlgCallback {
public:
    virtual ~HitByNameDlgCallback() = default;
    virtual const TCHAR* dialogTitle() { return _T(""); }
    virtual const TCHAR* buttonText() { return _T(""); }
    virtual BOOL singleSelect() { return FALSE; }
    virtual BOOL useFilter() { return TRUE; }
    virtual int filter(INode*) { return TRUE; }
    // With useProc the chosen nodes go to proc; without it the host selects them.
    virtual BOOL useProc() { return TRUE; }
    virtual void proc(INodeTab&) {}
};
