#pragma once
#include "ArbcamParams.h"
#include "shared/host/BlockUtility.h"

class INode;

// The "Arbora Camera" utility: the user picks a camera, ticks which of its
// settings to pass on and presses Update; every Arbora object of the scene
// gets the camera and the ticked values in its camera block. One
// process-wide instance, made when the class is first asked for and deleted
// when the library is unloaded.
class Arbcam : public BlockUtility {
public:
    static Arbcam& Instance();
    // Deletes the instance (the library is being unloaded).
    static void Release();

    void BeginEditParams(Interface* ip, IUtil* iu) override;
    void EndEditParams(Interface* ip, IUtil* iu) override;

    // Writes the picked camera (and the ticked values) into every Arbora
    // object of the scene, as the Update button does; answers how many.
    int UpdateArboraCameras();

private:
    // The values one update writes, read from the block at its start.
    struct Values {
        INode* camera = nullptr;
        int camlimit = 0, camlook = 0;
        float camwidth = 0, camfar = 0;
        bool updcamlimit = false, updcamlook = false, updcamwidth = false, updcamfar = false;
    };

    Arbcam();
    // Children before their parent, depth first; answers how many it updated.
    int UpdateTree(INode* node, const Values& v, TimeValue t);
    static bool UpdateNode(INode* node, const Values& v, TimeValue t);

    Interface* ip_ = nullptr;
    IUtil* iu_ = nullptr;
};
