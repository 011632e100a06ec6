// Attach: the cardels of other Cardels objects move into this one, placed
// and sized as they stood in the scene, and their nodes leave the scene.
#include "CardelsUndoStep.h"
#include "ObjectNodes.h"
#include "TCardels.h"
#include "TCardelsDlgProcs.h"
#include "TCardelsPicking.h"
#include "TCardelsResources.h"
#include "cardels/CardelsModule.h"
#include "cardels/object/core/CreationTools.h"
#include "shared/host/CustomControls.h"
#include "shared/host/Decomp.h"
#include "shared/host/Interface.h"
#include "shared/host/ViewExp.h"

namespace {
// The scale factors of a transform along x and z.
Point3 ScaleOf(const Matrix3& tm) {
    AffineParts ap;
    decomp_affine(tm, &ap);
    return ap.k;
}

// The ratio of two scale factors; a node squashed flat gives its cardels no
// meaningful size, so they keep theirs.
float Ratio(float attached, float own) { return own != 0.0f ? attached / own : 1.0f; }

void CheckAttachButton(TCardels* obj, bool on) {
    HWND rollup = obj->GeneralRollout();
    if (!rollup) return;
    if (ICustButton* b = GetICustButton(GetDlgItem(rollup, IDC_ATTACH_SINGLE))) {
        b->SetCheck(on);
        ReleaseICustButton(b);
    }
}
}  // namespace

bool CanAttach(TCardels* obj, INode* node) {
    if (!obj || !node || obj->WouldLoop(node)) return false;
    Object* ref = node->GetObjectRef();
    Object* base = ref ? ref->FindBaseObject() : nullptr;
    return base && base->SuperClassID() == GEOMOBJECT_CLASS_ID && base->ClassID() == CARDELS_CLASS_ID;
}

void TCardels::Attach(const INodeTab& nodes) {
    Interface* ip = GetCOREInterface();
    const TimeValue t = ip->GetTime();
    const INodeTab own = NodesOfObject(this);
    const Matrix3 ownTM = own.empty() ? Matrix3() : own.front()->GetObjectTM(t);
    const Matrix3 toOwn = Inverse(ownTM);
    const Point3 ownScale = ScaleOf(ownTM);

    CardelsUndoStep step(this, t, IDS_UNDO_ATTACH);
    for (INode* node : nodes) {
        // The object's own node too: attaching itself would lose its node.
        if (!CanAttach(this, node)) continue;
        ICardelsObject* other = GetCardelsObject(node->GetObjectRef()->FindBaseObject());
        if (!other) continue;
        const Matrix3 tm = node->GetObjectTM(t);
        const Point3 scale = ScaleOf(tm);
        const Matrix3 q = tm * toOwn;
        const float wr = Ratio(scale.x, ownScale.x), hr = Ratio(scale.z, ownScale.z);
        // Copied before the node goes: the object may go with it.
        const std::vector<TCardel> theirs(other->Cardels(), other->Cardels() + other->NumCardels());
        for (const TCardel& c : theirs) store_.append(attachedCardel(c, q, wr, hr));
        ip->DeleteNode(node);
    }
}

// ---------------------------------------------------------------- picking

BOOL AttachPickMode::HitTest(IObjParam* ip, HWND hWnd, ViewExp*, IPoint2 m, int) {
    return ip->PickNode(hWnd, m, GetFilter()) != nullptr;
}

BOOL AttachPickMode::Pick(IObjParam*, ViewExp* vpt) {
    if (INode* node = vpt ? vpt->GetClosestHit() : nullptr) obj_->Attach({node});
    return FALSE;  // one node a click, until the user right-clicks
}

void AttachPickMode::EnterMode(IObjParam*) {
    active_ = true;
    CheckAttachButton(obj_, true);
}

void AttachPickMode::ExitMode(IObjParam*) {
    active_ = false;
    CheckAttachButton(obj_, false);
}

BOOL AttachPickMode::Filter(INode* node) { return CanAttach(obj_, node); }

const TCHAR* AttachHitByName::dialogTitle() { return GetString(IDS_ATTACH_LIST); }
const TCHAR* AttachHitByName::buttonText() { return GetString(IDS_ATTACH_BUTTON); }
int AttachHitByName::filter(INode* node) { return CanAttach(obj_, node); }
void AttachHitByName::proc(INodeTab& nodes) { obj_->Attach(nodes); }

const TCHAR* SelRefHitByName::dialogTitle() { return GetString(IDS_SELREF_TITLE); }
const TCHAR* SelRefHitByName::buttonText() { return GetString(IDS_SELREF_BUTTON); }
int SelRefHitByName::filter(INode* node) { return node && !obj_->WouldLoop(node); }
void SelRefHitByName::proc(INodeTab& nodes) {
    if (!nodes.empty()) obj_->ObjectsPositionsTool(GetCOREInterface()->GetTime(), nodes);
}
