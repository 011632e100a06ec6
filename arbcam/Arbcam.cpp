/*
 * Passes one picked camera, with the ticked settings, to the Arbora objects of the scene.
 * UpdateArboraCameras reads the parameter block once into Values, UpdateTree walks the nodes, and
 * UpdateNode writes to the camera block of each match. The number of updated nodes comes back up
 * the recursion and ends in the prompt.
 */
#include "Arbcam.h"
#include "ArbcamClassDesc.h"
#include "ArbcamDlgProcs.h"
#include "ArbcamLibResources.h"
#include "ArbcamModule.h"
#include "ArbcamResources.h"
#include "shared/ClassIds.h"
#include "shared/host/ArboraObject.h"
#include "shared/host/CustomControls.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include <cstdio>
#include <string>

namespace {
Arbcam* gInstance = nullptr;
}  // namespace

Arbcam& Arbcam::Instance() {
    if (!gInstance) gInstance = new Arbcam;
    return *gInstance;
}

void Arbcam::Release() {
    delete gInstance;
    gInstance = nullptr;
}

Arbcam::Arbcam() : BlockUtility(arbcamDesc) {}

void Arbcam::BeginEditParams(Interface* ip, IUtil* iu) {
    ip_ = ip;
    iu_ = iu;
    arbcamDesc.BeginEditParams(ip, this, 0, nullptr);
    // The parameter map that carries the heading is looked up only after BeginEditParams, which
    // sets up the rollup.
    arbcamDesc.SetUserDlgProc(&arbcmParamsDesc, new ArbcamDlgProc);
    // The heading shows the version after the utility's name.
    if (IParamMap2* map = arbcamDesc.GetParamMap(&arbcmParamsDesc))
        if (HWND heading = GetDlgItem(map->GetHWnd(), IDC_ARBCAM_TITLE)) {
            TCHAR text[100] = {};
            GetWindowText(heading, text, int(sizeof text));
            SetWindowText(heading, (std::string(text) + " " + GetString(IDS_VERSION)).c_str());
        }
}

void Arbcam::EndEditParams(Interface* ip, IUtil*) {
    arbcamDesc.EndEditParams(ip, this, END_EDIT_REMOVEUI, nullptr);
    ip_ = nullptr;
    iu_ = nullptr;
}

int Arbcam::UpdateArboraCameras() {
    Interface* ip = ip_ ? ip_ : GetCOREInterface();
    IParamBlock2* pb = Block();
    if (!pb) return 0;
    const TimeValue t = ip->GetTime();
    Values v;
    v.camera = pb->GetINode(pb_camera, t);
    v.camlimit = pb->GetInt(pb_camlimit, t);
    v.camlook = pb->GetInt(pb_camlook, t);
    // The width is a whole number in this block but is written to the Arbora block as a float,
    // hence the conversion.
    v.camwidth = float(pb->GetInt(pb_camwidth, t));
    v.camfar = pb->GetFloat(pb_camfar, t);
    v.updcamlimit = pb->GetInt(pb_updcamlimit, t) != 0;
    v.updcamlook = pb->GetInt(pb_updcamlook, t) != 0;
    v.updcamfar = pb->GetInt(pb_updcamfar, t) != 0;
    v.updcamwidth = pb->GetInt(pb_updcamwidth, t) != 0;
    // Leaving here, before PushPrompt, keeps the prompt calls paired, and without a camera no
    // object is touched.
    if (!v.camera) return 0;

    ip->PushPrompt(GetString(IDS_ARBCAM_SEARCHING));
    const int count = ip->GetRootNode() ? UpdateTree(ip->GetRootNode(), v, t) : 0;
    // Whatever looks at the camera is evaluated again.
    v.camera->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    ip->RedrawViews(t);
    ip->PopPrompt();
    char text[256];
    std::snprintf(text, sizeof text, GetString(IDS_ARBCAM_UPDATED), count);
    ip->DisplayTempPrompt(text, 5000);
    return count;
}

// Adds up the children's counts and then the node itself: an Arbora node with two Arbora children
// gives 3. The scene root is walked through but not tested, and null children are skipped.
int Arbcam::UpdateTree(INode* node, const Values& v, TimeValue t) {
    int count = 0;
    for (int i = 0; i < node->NumberOfChildren(); ++i)
        if (INode* child = node->GetChildNode(i)) count += UpdateTree(child, v, t);
    if (!node->IsRootNode() && UpdateNode(node, v, t)) ++count;
    return count;
}

bool Arbcam::UpdateNode(INode* node, const Values& v, TimeValue t) {
    // What the node evaluates to counts: a modifier that made the trees
    // into another kind of object leaves the node out.
    Object* obj = node->EvalWorldState(t).obj;
    if (!obj || obj->SuperClassID() != GEOMOBJECT_CLASS_ID || obj->ClassID() != ARBORA_CLASS_ID) return false;
    IParamBlock2* cam = obj->GetParamBlockByID(kArboraCameraBlock);
    if (!cam) return false;
    // The camera is written whether or not a box is ticked, so a node counts as updated even when
    // it receives nothing else. Unticked settings keep the object's own values.
    cam->SetValue(kArboraCamera, t, v.camera);
    if (v.updcamlimit) cam->SetValue(kArboraCamLimit, t, v.camlimit);
    if (v.updcamlook) cam->SetValue(kArboraCamLook, t, v.camlook);
    if (v.updcamwidth) cam->SetValue(kArboraCamWidth, t, v.camwidth);
    if (v.updcamfar) cam->SetValue(kArboraCamFar, t, v.camfar);
    return true;
}
