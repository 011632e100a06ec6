// Convert selection: the selected cardels leave the object and become new
// Cardels objects of their own, all of them in one, or one object each
// standing where its cardel stood.
#include "BlockCopy.h"
#include "CardelsUndoStep.h"
#include "ObjectNodes.h"
#include "TCardels.h"
#include "TCardelsDlgProcs.h"
#include "TCardelsResources.h"
#include "cardels/CardelsModule.h"
#include "cardels/object/core/CreationTools.h"
#include "cardels/object/core/SubCardelEdits.h"
#include "shared/host/Interface.h"

namespace {
// A new Cardels object holding the given cardels, with the edited object's
// defaults and its general and randomness values (the autosize material
// shared); the tools' values are its own.
TCardels* NewCardelsLike(TCardels* from, const std::vector<TCardel>& cardels, TimeValue t) {
    Interface* ip = GetCOREInterface();
    auto* obj = dynamic_cast<TCardels*>(
        static_cast<Animatable*>(ip->CreateInstance(GEOMOBJECT_CLASS_ID, CARDELS_CLASS_ID)));
    if (!obj) return nullptr;
    obj->ClearAFlag(A_OBJ_CREATING);
    for (const TCardel& c : cardels) obj->Store().append(c);
    obj->Defaults() = from->Defaults();
    CopyBlockValues(from->GenBlock(), obj->GenBlock(), t);
    CopyBlockValues(from->TransformBlock(), obj->TransformBlock(), t);
    return obj;
}

// The node of a converted object: named from "Plane", placed by tm, with
// the edited node's material.
void PlaceNode(TCardels* obj, const Matrix3& tm, Mtl* mtl) {
    Interface* ip = GetCOREInterface();
    INode* node = ip->CreateObjectNode(obj);
    if (!node) return;
    MSTR name = GetString(IDS_CONVERT_NODE_NAME);
    ip->MakeNameUnique(name);
    node->SetName(name.c_str());
    Matrix3 m = tm;
    node->SetNodeTM(ip->GetTime(), m);
    node->SetMtl(mtl);
}
}  // namespace

void TCardels::ConvertSelection(TimeValue t, bool perCardel) {
    const std::vector<TCardel> chosen = selectedCardels(store_);
    const INodeTab nodes = NodesOfObject(this);
    INode* own = nodes.empty() ? nullptr : nodes.front();
    const Matrix3 tm = own ? own->GetObjectTM(t) : Matrix3();
    Mtl* mtl = own ? own->GetMtl() : nullptr;

    // The hold opens before anything is made, so that one undo takes the
    // new nodes away with the cardels' return.
    CardelsUndoStep step(this, t, IDS_UNDO_CONVERT);
    if (!perCardel) {
        if (!chosen.empty())
            if (TCardels* obj = NewCardelsLike(this, chosen, t)) PlaceNode(obj, tm, mtl);
    } else {
        for (TCardel c : chosen) {
            Matrix3 at = tm;
            at.SetTrans(c.pos * tm);
            c.pos = Point3(0, 0, 0);
            if (TCardels* obj = NewCardelsLike(this, {c}, t)) PlaceNode(obj, at, mtl);
        }
    }
    deleteSelected(store_);
}
