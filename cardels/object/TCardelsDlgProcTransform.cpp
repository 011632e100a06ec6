#include "TCardels.h"
#include "TCardelsDlgProcs.h"
#include "TCardelsResources.h"
#include "shared/host/CustomControls.h"
#include <algorithm>

namespace {
// A colour channel as a gradient vertex holds it: 0..1 scaled by 65280.
WORD Channel(float c) { return WORD(std::clamp(c, 0.0f, 1.0f) * 65280.0f); }

// The tint preview: the two tint colours at t, the first at the left edge
// running into the second at the right.
void DrawTintGradient(TCardels* obj, TimeValue t, const DRAWITEMSTRUCT& di) {
    IParamBlock2* tr = obj->TransformBlock();
    if (!tr) return;
    const Color a = tr->GetColor(pb_tintcolor1, t), b = tr->GetColor(pb_tintcolor2, t);
    TRIVERTEX v[2] = {
        {di.rcItem.left, di.rcItem.top, Channel(a.r), Channel(a.g), Channel(a.b), 0},
        {di.rcItem.right, di.rcItem.bottom, Channel(b.r), Channel(b.g), Channel(b.b), 0},
    };
    GRADIENT_RECT rect = {0, 1};
    GradientFill(di.hDC, v, 2, &rect, 1, GRADIENT_FILL_RECT_H);
}
}  // namespace

INT_PTR TCardelsDlgProcTransform::DlgProc(TimeValue t, IParamMap2*, HWND hWnd, UINT msg, WPARAM wParam,
                                          LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: obj_->SetRandomnessRollout(hWnd); return TRUE;
    case WM_DESTROY: obj_->SetRandomnessRollout(nullptr); return TRUE;
    case WM_DRAWITEM: {
        const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (!di || di->CtlID != IDC_TINT_GRADIENT) return FALSE;
        DrawTintGradient(obj_, t, *di);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_STORE_VALUES: obj_->StoreValues(); return TRUE;
        case IDC_RESEED_ALL: obj_->ReseedAll(); return TRUE;  // it refreshes the object
        default: return FALSE;
        }
    default: return FALSE;
    }
}
