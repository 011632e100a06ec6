#pragma once
#include "AConvParams.h"
#include "shared/host/Matrix3.h"
#include "shared/host/RefSlots.h"
#include "shared/host/UtilityObj.h"

class INode;
class Object;
class IArboraObject;

// The "Arbora To Cardels" utility: the user picks an Arbora node and
// presses Convert, and gets one Cardels object with a cardel for every tree,
// the Arbora object's size, random and material settings, in the node's
// place and with its material. One process-wide instance, made when the
// class is first asked for and deleted when the library is unloaded.
class AConv : public UtilityObj {
public:
    static AConv& Instance();
    // Deletes the instance (the library is being unloaded).
    static void Release();

    Class_ID ClassID() override;
    void GetClassName(MSTR& s) override;

    void BeginEditParams(Interface* ip, IUtil* iu) override;
    void EndEditParams(Interface* ip, IUtil* iu) override;

    int NumRefs() override { return kAConvNumRefs; }
    RefTargetHandle GetReference(int i) override { return refs_.Get(i); }
    void SetReference(int i, RefTargetHandle t) override { refs_.Set(i, t); }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? Block() : nullptr; }
    IParamBlock2* GetParamBlockByID(BlockID id) override { return id == kAConvParams ? Block() : nullptr; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID&, RefMessage msg) override;
    // The host lets go of the utility when its page closes; the instance stays.
    void DeleteThis() override {}

    // Converts the picked Arbora node at t, as the Convert button does.
    void Convert(TimeValue t);

private:
    AConv();
    ~AConv() override;
    IParamBlock2* Block() { return refs_.As<IParamBlock2>(kRefAConvParams); }
    // The Cardels object filled from the Arbora object's settings and trees;
    // null, with a message, when the host cannot make one.
    Object* MakeCardels(Interface* ip, Object* arbora, IArboraObject* trees, const Matrix3& toNode, bool ignoreLimit,
                        TimeValue t);
    void PlaceNode(Interface* ip, Object* cardels, INode* arboraNode, const Matrix3& tm, bool deleteArbora,
                   TimeValue t);

    RefSlots<kAConvNumRefs> refs_;
    Interface* ip_ = nullptr;
    IUtil* iu_ = nullptr;
    HWND hAbout_ = nullptr;
};
