#include "VizWorkaround.h"
#include "CdcamResources.h"
#include "cardels/CardelsModule.h"
#include "shared/ClassIds.h"
#include "shared/host/Control.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/Object.h"
#include <cstdio>

namespace {
// The node's keyframe scale controller when the node holds a Cardels
// object itself (not below a modifier stack), else null.
IKeyControl* CardelsScaleKeys(INode* node, Control*& scale) {
    Object* obj = node->GetObjectRef();
    if (!obj || obj->SuperClassID() != GEOMOBJECT_CLASS_ID || obj->ClassID() != CARDELS_CLASS_ID) return nullptr;
    Control* tm = node->GetTMController();
    scale = tm ? tm->GetScaleController() : nullptr;
    if (!scale || scale->ClassID() != BEZIER_SCALE_CLASS_ID) return nullptr;
    return GetKeyControlInterface(scale);
}

// A key at t holding the scale the track has there, so the node keeps the
// size it shows.
void AppendScaleKey(IKeyControl* keys, TimeValue t, const ScaleValue& value) {
    IBezScaleKey k;
    k.time = t;
    k.flags = 0;
    k.val = value;
    keys->AppendKey(&k);
    keys->SortKeys();
}

bool TreatNode(INode* node, const Interval& range) {
    Control* scale = nullptr;
    IKeyControl* keys = CardelsScaleKeys(node, scale);
    if (!keys) return false;
    const int n = keys->GetNumKeys();
    IBezScaleKey first, last;
    if (n > 0) {
        keys->GetKey(0, &first);
        keys->GetKey(n - 1, &last);
    }
    // Both values are read before a key changes the track.
    ScaleValue atStart, atEnd;
    Interval ignored = FOREVER;
    scale->GetValue(range.Start(), &atStart, ignored, CTRL_ABSOLUTE);
    scale->GetValue(range.End(), &atEnd, ignored, CTRL_ABSOLUTE);
    const bool keyStart = n == 0 || first.time != range.Start();
    if (keyStart) AppendScaleKey(keys, range.Start(), atStart);
    // A range of one frame takes one key, never two at the same time.
    const bool keyEnd = (n == 0 || last.time != range.End()) && !(keyStart && range.End() == range.Start());
    if (keyEnd) AppendScaleKey(keys, range.End(), atEnd);
    return true;
}

// Children before their parent, depth first.
int TreatTree(INode* node, const Interval& range) {
    int count = 0;
    for (int i = 0; i < node->NumberOfChildren(); ++i)
        if (INode* child = node->GetChildNode(i)) count += TreatTree(child, range);
    if (!node->IsRootNode() && TreatNode(node, range)) ++count;
    return count;
}
}  // namespace

int ApplyVizWorkaround(Interface* ip) {
    const Interval range = ip->GetAnimRange();
    ip->PushPrompt(GetString(IDS_CDCAM_SEARCHING));
    const int count = ip->GetRootNode() ? TreatTree(ip->GetRootNode(), range) : 0;
    ip->PopPrompt();
    char text[256];
    std::snprintf(text, sizeof text, GetString(IDS_CDCAM_WORKAROUND_DONE), count);
    ip->DisplayTempPrompt(text, 5000);
    return count;
}
