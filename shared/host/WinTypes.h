#pragma once
#include "ClassId.h"
#include "HostApi.h"
#include <cstdint>
#include <string>

// The handful of Windows types and constants the host interfaces speak in.
// On this platform a module handle is the handle the loader got from dlopen,
// and a window handle is an opaque pointer to one of the headless panel's
// rollups or controls.
using BOOL = int;
using UINT = unsigned int;
using USHORT = uint16_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using LONG = int32_t;
using INT_PTR = intptr_t;
using LONG_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LPVOID = void*;
using TCHAR = char;
using HINSTANCE = void*;
using HMODULE = void*;
using HWND = struct HWND__*;
using HDC = struct HDC__*;
using HIMAGELIST = struct HIMAGELIST__*;
using HCURSOR = struct HCURSOR__*;
using LPCSTR = const char*;
using COLORREF = uint32_t;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#ifndef _T
#define _T(x) x
#endif

// The host's string class.
using MSTR = std::string;
using TSTR = std::string;

// Window messages the headless panel sends to dialog procedures.
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_USER = 0x0400;

// Notification codes carried in the high word of a WM_COMMAND's wParam.
constexpr UINT BN_CLICKED = 0;
constexpr UINT EN_CHANGE = 0x0300;

inline constexpr WORD LOWORD(uintptr_t v) { return WORD(v & 0xFFFF); }
inline constexpr WORD HIWORD(uintptr_t v) { return WORD((v >> 16) & 0xFFFF); }
inline constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return WPARAM(lo) | (WPARAM(hi) << 16); }
inline constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) { return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16); }

// Message boxes: button sets, icons and answers.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONSTOP = MB_ICONERROR;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a message box. The headless host logs every box (text, caption,
// buttons, icon) and answers it from its queue of prepared answers.
HOST_API int MessageBox(HWND owner, const TCHAR* text, const TCHAR* caption, UINT type);

// Copies string `id` of the module's string table into buf (at most size - 1
// characters and a terminating zero); answers the number of characters
// copied, 0 when the module has no such string.
HOST_API int LoadString(HINSTANCE module, UINT id, TCHAR* buf, int size);

// Cursors. The system's cursors are named by number through
// MAKEINTRESOURCE; LoadCursor(NULL, IDC_WAIT) gives the wait cursor.
// SetCursor shows a cursor and answers the one shown before (the headless
// host records every cursor shown).
inline LPCSTR MAKEINTRESOURCE(WORD id) { return reinterpret_cast<LPCSTR>(uintptr_t(id)); }
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
// A system cursor (module null); the host keeps no cursors of plug-ins, so
// anything else answers null.
HOST_API HCURSOR LoadCursor(HINSTANCE module, LPCSTR name);
HOST_API HCURSOR SetCursor(HCURSOR cursor);
HOST_API HCURSOR GetCursor();
