// The store commands of the object's rollouts. They act on the derived
// values of the last build, so the object is brought up to date at the
// current time first: what they store is what the viewport shows now.
#include "Confirm.h"
#include "TCardels.h"
#include "TCardelsResources.h"
#include "cardels/object/core/ModuleRandom.h"
#include "cardels/object/core/StoreCommands.h"
#include "shared/host/Interface.h"

void TCardels::StoreValues() {
    if (!AskWarning(IDS_ASK_STORE_VALUES)) return;
    const TimeValue t = GetCOREInterface()->GetTime();
    UpdateMesh(t);
    storeRandomValues(store_);
    if (IParamBlock2* tr = TransformBlock()) {
        tr->SetValue(pb_rotate_apply, t, 0);
        tr->SetValue(pb_scale_apply, t, 0);
        tr->SetValue(pb_material_apply, t, 0);
    }
    ShowSelectionValues();
    Refresh();
}

void TCardels::StoreAutosize() {
    if (!AskWarning(IDS_ASK_STORE_AUTOSIZE)) return;
    const TimeValue t = GetCOREInterface()->GetTime();
    UpdateMesh(t);
    storeAutosizeValues(store_);
    if (IParamBlock2* gen = GenBlock()) gen->SetValue(pb_autosize, t, 0);
    ShowSelectionValues();
    Refresh();
}

void TCardels::ReseedAll() {
    if (!AskWarning(IDS_ASK_RESEED_ALL)) return;
    ::reseedAll(store_, moduleRandom());
    Refresh();
}
