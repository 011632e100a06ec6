#pragma once
#include "AConvParams.h"
#include "shared/host/Matrix3.h"
#include "shared/host/BlockUtility.h"

class INode;
class Object;
class IArboraObject;

// The "Arbora To Cardels" utility: the user picks an Arbora node and
// presses Convert, and gets one Cardels object with a cardel for every tree,
// the Arbora object's size, random and material settings, in the node's
// place and with its material. One process-wide instance, made when the
// class is first asked for and deleted when the library is unloaded.
class AConv : public BlockUtility {
public:
    static AConv& Instance();
    // Deletes the instance (the library is being unloaded).
    static void Release();

    void BeginEditParams(Interface* ip, IUtil* iu) override;
    void EndEditParams(Interface* ip, IUtil* iu) override;

    // Converts the picked Arbora node at t, as the Convert button does.
    void Convert(TimeValue t);

private:
    AConv();
    // The Cardels object filled from the Arbora object's settings and trees;
    // null, with a message, when the host cannot make one.
    Object* MakeCardels(Interface* ip, Object* arbora, IArboraObject* trees, const Matrix3& toNode, bool ignoreLimit,
                        TimeValue t);
    void PlaceNode(Interface* ip, Object* cardels, INode* arboraNode, const Matrix3& tm, bool deleteArbora,
                   TimeValue t);

    Interface* ip_ = nullptr;
    IUtil* iu_ = nullptr;
    HWND hAbout_ = nullptr;
};
