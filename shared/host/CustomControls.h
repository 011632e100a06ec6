#pragma once
#include "Color.h"
#include "ParamBlock2.h"
#include "WinTypes.h"

// The dialog functions and custom controls of the command panel. In the
// headless host every rollup and control is a window of the panel: these
// calls change what the panel shows (host.panel() prints it) and what its
// controls hold, and the panel sends dialog procedures the messages a user
// would cause.

// Messages of the custom controls (LOWORD(wParam) is the control ID).
constexpr UINT CC_SPINNER_CHANGE = WM_USER + 600;   // lParam: the ISpinnerControl
constexpr UINT CC_SPINNER_BUTTONDOWN = WM_USER + 601;
constexpr UINT CC_SPINNER_BUTTONUP = WM_USER + 602;
constexpr UINT CC_COLOR_CHANGE = WM_USER + 603;     // lParam: the IColorSwatch

constexpr int GWLP_USERDATA = -21;
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;

struct RECT {
    LONG left, top, right, bottom;
};

// What WM_DRAWITEM hands an owner-drawn item's dialog procedure (lParam).
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    UINT_PTR itemData;
};
constexpr UINT ODA_DRAWENTIRE = 1;
constexpr UINT ODT_STATIC = 5;

// One corner of a gradient fill: colour channels 0..0xFF00.
struct TRIVERTEX {
    LONG x, y;
    WORD Red, Green, Blue, Alpha;
};
struct GRADIENT_RECT {
    ULONG UpperLeft, LowerRight;
};
constexpr ULONG GRADIENT_FILL_RECT_H = 0;  // the colour runs from left to right
constexpr ULONG GRADIENT_FILL_RECT_V = 1;  // from top to bottom
// Fills rectangles with gradients: each GRADIENT_RECT of `mesh` names two
// of the vertices, its upper-left and lower-right corners (a null mesh: the
// first two). Into an owner-drawn item's device context (the hDC of its
// WM_DRAWITEM) it draws on the item's picture.
HOST_API BOOL GradientFill(HDC hdc, TRIVERTEX* vertices, ULONG nVertices, void* mesh, ULONG nMesh, ULONG mode);

HOST_API HWND GetDlgItem(HWND dlg, int id);
HOST_API int GetDlgCtrlID(HWND control);
HOST_API BOOL EnableWindow(HWND w, BOOL enable);
HOST_API BOOL IsWindowEnabled(HWND w);
HOST_API BOOL SetWindowText(HWND w, const TCHAR* text);
HOST_API int GetWindowText(HWND w, TCHAR* buf, int size);
HOST_API BOOL SetDlgItemText(HWND dlg, int id, const TCHAR* text);
HOST_API UINT IsDlgButtonChecked(HWND dlg, int id);
HOST_API BOOL CheckDlgButton(HWND dlg, int id, UINT check);
// Asks an owner-drawn item (or every one of a rollup) to draw itself again.
HOST_API BOOL InvalidateRect(HWND w, const RECT* rect, BOOL erase);
HOST_API LONG_PTR SetWindowLongPtr(HWND w, int index, LONG_PTR value);
HOST_API LONG_PTR GetWindowLongPtr(HWND w, int index);
HOST_API LRESULT SendMessage(HWND w, UINT msg, WPARAM wParam, LPARAM lParam);

// A spinner with its edit field.
class HOST_API ISpinnerControl {
public:
    virtual ~ISpinnerControl() = default;
    virtual float GetFVal() = 0;
    virtual int GetIVal() = 0;
    virtual void SetValue(float v, BOOL notify) = 0;
    virtual void SetValue(int v, BOOL notify) = 0;
    virtual void SetLimits(float lo, float hi, BOOL limitCurValue = TRUE) = 0;
    virtual void SetLimits(int lo, int hi, BOOL limitCurValue = TRUE) = 0;
    virtual void SetScale(float s) = 0;
    virtual void SetAutoScale(BOOL on = TRUE) = 0;
    virtual void LinkToEdit(HWND edit, EditSpinnerType type) = 0;
    virtual void SetIndeterminate(BOOL on = TRUE) = 0;
    virtual BOOL IsIndeterminate() = 0;
    virtual void Enable(BOOL on = TRUE) = 0;
    void Disable() { Enable(FALSE); }
    virtual BOOL IsEnabled() = 0;
};

// The highlight of a check button that stands for the active command mode.
constexpr COLORREF GREEN_WASH = RGB(0x80, 0xFF, 0x80);

constexpr int CBT_PUSH = 0;
constexpr int CBT_CHECK = 1;

// A custom button: a push button or a check button that stays pressed in.
class HOST_API ICustButton {
public:
    virtual ~ICustButton() = default;
    virtual void SetType(int type) = 0;
    virtual void SetCheck(BOOL checked) = 0;
    virtual BOOL IsChecked() = 0;
    virtual void SetText(const TCHAR* text) = 0;
    virtual void SetHighlightColor(COLORREF c) = 0;
    virtual void Enable(BOOL on = TRUE) = 0;
    void Disable() { Enable(FALSE); }
    virtual BOOL IsEnabled() = 0;
};

class HOST_API IColorSwatch {
public:
    virtual ~IColorSwatch() = default;
    virtual Color GetColor() = 0;
    virtual void SetColor(const Color& c, BOOL notify = FALSE) = 0;
};

// Custom-control interfaces of a dialog item, released after use. Null
// when the item is not of that kind.
HOST_API ISpinnerControl* GetISpinner(HWND w);
HOST_API void ReleaseISpinner(ISpinnerControl* s);
HOST_API ICustButton* GetICustButton(HWND w);
HOST_API void ReleaseICustButton(ICustButton* b);
HOST_API IColorSwatch* GetIColorSwatch(HWND w);
HOST_API void ReleaseIColorSwatch(IColorSwatch* s);

// Registers the custom controls of a module (the panel needs nothing; kept
// so that modules initialise as they would in the real host).
HOST_API void InitCustomControls(HINSTANCE module);
// Registers the system's common controls (likewise nothing to do here).
HOST_API void InitCommonControls();
