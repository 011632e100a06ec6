#pragma once
#include "Animatable.h"

class FPInterfaceDesc;
class IParamMap2;
class ParamBlockDesc2;
class ParamMap2UserDlgProc;
class ReferenceMaker;
using MapID = int;

// Describes one class of a plug-in library to the host: identity, names,
// category and how to make an instance. A library hands its descriptors out
// through LibClassDesc.
class HOST_API ClassDesc {
public:
    virtual ~ClassDesc() = default;
    virtual int IsPublic() = 0;
    // A new instance; `loading` is TRUE when a scene file will fill it.
    virtual void* Create(BOOL loading = FALSE) = 0;
    virtual const TCHAR* ClassName() = 0;
    virtual SClass_ID SuperClassID() = 0;
    virtual Class_ID ClassID() = 0;
    virtual const TCHAR* Category() = 0;
    // The name scripts know the class by.
    virtual const TCHAR* InternalName() { return nullptr; }
    // The module whose resources (strings, dialogs) the class uses.
    virtual HINSTANCE HInstance() { return nullptr; }

    // Published interfaces registered for this class (mixin and static).
    int NumInterfaces();
    FPInterfaceDesc* GetInterfaceAt(int i);
    FPInterfaceDesc* GetInterface(Interface_ID id);
    FPInterfaceDesc* GetInterface(const char* name);
};

// A class descriptor that also owns the class's parameter block
// descriptors and builds their blocks and rollouts automatically.
class HOST_API ClassDesc2 : public ClassDesc {
public:
    int NumParamBlockDescs();
    ParamBlockDesc2* GetParamBlockDesc(int i);
    ParamBlockDesc2* GetParamBlockDescByID(BlockID id);
    ParamBlockDesc2* GetParamBlockDescByName(const char* name);

    // Builds every P_AUTO_CONSTRUCT block into its reference of the owner.
    void MakeAutoParamBlocks(ReferenceMaker* owner);
    // Opens (closes) the automatic rollouts of the owner's P_AUTO_UI blocks
    // in the command panel.
    void BeginEditParams(IObjParam* ip, ReferenceMaker* owner, ULONG flags, Animatable* prev);
    void EndEditParams(IObjParam* ip, ReferenceMaker* owner, ULONG flags, Animatable* next);
    // Refreshes the open rollouts (all controls, or those of one parameter).
    void InvalidateUI();
    void InvalidateUI(ParamBlockDesc2* pbd, ParamID id = -1);
    // The open parameter map of a block, or null.
    IParamMap2* GetParamMap(ParamBlockDesc2* pbd, MapID id = 0);
    // Installs the dialog procedure of a block's open rollout.
    void SetUserDlgProc(ParamBlockDesc2* pbd, ParamMap2UserDlgProc* proc = nullptr);
};
