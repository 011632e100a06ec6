#include "TCardelsDlgProcs.h"
#include "Confirm.h"
#include "CreatePlaneMode.h"
#include "ObjectNodes.h"
#include "TCardels.h"
#include "TCardelsPicking.h"
#include "TCardelsResources.h"
#include "cardels/object/core/SubCardelEdits.h"
#include "shared/host/CustomControls.h"
#include "shared/host/Interface.h"

namespace {
// The selection spinners: spinner and edit IDs, in the order width, height, material ID.
struct SelectionSpinner {
    int spin, edit;
    EditSpinnerType type;
    float lo, hi;
};
constexpr SelectionSpinner kSpinners[] = {
    {IDC_SEL_WIDTH_SPIN, IDC_SEL_WIDTH_EDIT, EDITTYPE_UNIVERSE, 0.0f, 2147483648.0f},
    {IDC_SEL_HEIGHT_SPIN, IDC_SEL_HEIGHT_EDIT, EDITTYPE_UNIVERSE, 0.0f, 2147483648.0f},
    {IDC_SEL_MATID_SPIN, IDC_SEL_MATID_EDIT, EDITTYPE_INT, 1.0f, 9999.0f},
};

// A spinner of the open general rollout, released when it goes.
class Spinner {
public:
    Spinner(HWND rollup, int id) : s_(rollup ? GetISpinner(GetDlgItem(rollup, id)) : nullptr) {}
    ~Spinner() { ReleaseISpinner(s_); }
    Spinner(const Spinner&) = delete;
    Spinner& operator=(const Spinner&) = delete;
    ISpinnerControl* operator->() const { return s_; }
    explicit operator bool() const { return s_ != nullptr; }

private:
    ISpinnerControl* s_;
};

// Typed into a spinner: the selected cardels take the values of the
// spinners that show one, which also become the defaults of new cardels.
void ApplySpinners(TCardels* obj, HWND rollup) {
    obj->HoldOnce(GetCOREInterface()->GetTime());
    float width, height;
    int matID;
    const float* w = nullptr;
    const float* h = nullptr;
    const int* m = nullptr;
    CardelDefaults& own = obj->Defaults();
    CardelDefaults& module = moduleDefaults();
    if (Spinner s(rollup, IDC_SEL_WIDTH_SPIN); s && !s->IsIndeterminate())
        w = &(width = s->GetFVal()), own.width = module.width = width;
    if (Spinner s(rollup, IDC_SEL_HEIGHT_SPIN); s && !s->IsIndeterminate())
        h = &(height = s->GetFVal()), own.height = module.height = height;
    if (Spinner s(rollup, IDC_SEL_MATID_SPIN); s && !s->IsIndeterminate())
        m = &(matID = s->GetIVal()), own.matID = module.matID = matID;
    setSelected(obj->Store(), w, h, m);
}
}  // namespace

void EnableControl(HWND rollup, int id, bool on) {
    if (ICustButton* b = GetICustButton(GetDlgItem(rollup, id))) {
        b->Enable(on);
        ReleaseICustButton(b);
    } else {
        EnableWindow(GetDlgItem(rollup, id), on);
    }
}

void UpdateGeneralRollout(TCardels* obj, int level, bool creating) {
    HWND rollup = obj->GeneralRollout();
    if (!rollup) return;
    const bool convert = level == 1 && !creating && numSelected(obj->Store()) >= 1 && obj->Store().count() >= 2;
    EnableControl(rollup, IDC_CREATE_CARDELS, level == 1 && !creating);
    for (const SelectionSpinner& s : kSpinners)
        if (Spinner sp(rollup, s.spin); sp) sp->Enable(level == 1 || creating);
    EnableControl(rollup, IDC_CONVERT_SINGLE, convert);
    EnableControl(rollup, IDC_CONVERT_MULTIPLE, convert);
}

void CheckCreateButton(TCardels* obj, bool on) {
    HWND rollup = obj->GeneralRollout();
    if (!rollup) return;
    if (ICustButton* b = GetICustButton(GetDlgItem(rollup, IDC_CREATE_CARDELS))) {
        b->SetCheck(on);
        ReleaseICustButton(b);
    }
}

void TCardels::ShowSelectionValues() {
    HWND rollup = GeneralRollout();
    if (!rollup) return;
    // The convert buttons follow the selection at once, not only at the next build.
    if (level_ == 1) UpdateGeneralRollout(this, level_, false);
    const SelectionValues v = selectionValues(store_);
    // A spinner that shows one value for the whole selection also makes it
    // the size of the next new cardel, in this object and in any other.
    const bool same[3] = {v.sameWidth, v.sameHeight, v.sameMatID};
    for (int i = 0; i < 3; ++i) {
        Spinner s(rollup, kSpinners[i].spin);
        if (!s) continue;
        if (!v.selected || !same[i]) {
            s->SetIndeterminate(TRUE);
            continue;
        }
        CardelDefaults& module = moduleDefaults();
        if (i == 0) s->SetValue(v.width, FALSE), defaults_.width = module.width = v.width;
        else if (i == 1) s->SetValue(v.height, FALSE), defaults_.height = module.height = v.height;
        else s->SetValue(v.matID, FALSE), defaults_.matID = module.matID = v.matID;
    }
}

INT_PTR TCardelsDlgProcGen::DlgProc(TimeValue t, IParamMap2*, HWND hWnd, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        obj_->SetGeneralRollout(hWnd);
        for (int id : {IDC_CREATE_CARDELS, IDC_ATTACH_SINGLE})
            if (ICustButton* b = GetICustButton(GetDlgItem(hWnd, id))) {
                b->SetType(CBT_CHECK);
                b->SetHighlightColor(GREEN_WASH);
                ReleaseICustButton(b);
            }
        // Attaching moves cardels into the space of the object's node: without one, nothing to attach to.
        const bool placed = !NodesOfObject(obj_).empty();
        EnableControl(hWnd, IDC_ATTACH_SINGLE, placed);
        EnableControl(hWnd, IDC_ATTACH_MULTIPLE, placed);
        for (const SelectionSpinner& s : kSpinners) {
            Spinner sp(hWnd, s.spin);
            if (!sp) continue;
            sp->LinkToEdit(GetDlgItem(hWnd, s.edit), s.type);
            sp->SetLimits(s.lo, s.hi, FALSE);
            sp->SetAutoScale(TRUE);
        }
        obj_->ShowSelectionValues();
        UpdateGeneralRollout(obj_, 0, false);
        return TRUE;
    }
    case WM_DESTROY: obj_->SetGeneralRollout(nullptr); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_CREATE_CARDELS: {
            IObjParam* ip = TCardels::EditInterface();
            CreatePlaneMode* mode = obj_->CreateMode();
            if (!ip || !mode) return TRUE;
            ip->ClearPickMode();
            if (ip->GetCommandMode() != mode) ip->SetCommandMode(mode);
            else ip->SetStdCommandMode(CID_OBJMOVE);
            // The mode keeps the button's state: pressed in while it is current.
            CheckCreateButton(obj_, ip->GetCommandMode() == mode);
            return TRUE;
        }
        case IDC_ATTACH_SINGLE: {
            IObjParam* ip = TCardels::EditInterface();
            AttachPickMode* mode = obj_->AttachMode();
            if (!ip || !mode) return TRUE;
            // Pressed while picking: the user ends the mode with the button.
            if (mode->Active()) ip->ClearPickMode();
            else ip->SetPickMode(mode);
            return TRUE;
        }
        case IDC_ATTACH_MULTIPLE: {
            AttachHitByName choose(obj_);
            if (IObjParam* ip = TCardels::EditInterface()) ip->DoHitByNameDialog(&choose);
            return TRUE;
        }
        case IDC_CONVERT_SINGLE: obj_->ConvertSelection(t, false); return TRUE;
        case IDC_CONVERT_MULTIPLE:
            // Counted over the whole store: a large object warns even when
            // few of its cardels are selected.
            if (obj_->Store().count() > 50 && !AskWarning(IDS_ASK_MANY_OBJECTS)) return TRUE;
            obj_->ConvertSelection(t, true);
            return TRUE;
        case IDC_AUTOSIZE_STORE: obj_->StoreAutosize(); return TRUE;
        default: return FALSE;
        }
    case CC_SPINNER_CHANGE: {
        const int id = LOWORD(wParam);
        if (id != IDC_SEL_WIDTH_SPIN && id != IDC_SEL_HEIGHT_SPIN && id != IDC_SEL_MATID_SPIN) return FALSE;
        if (Spinner s(hWnd, id); s) s->SetIndeterminate(FALSE);
        ApplySpinners(obj_, hWnd);
        obj_->Refresh();
        return TRUE;
    }
    default: return FALSE;
    }
}
