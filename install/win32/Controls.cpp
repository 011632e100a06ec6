/*
 * Builds the installer's windows and controls and links each window to its C++ object. A class has
 * to be registered before a window of it is created. The object pointer travels with the creation
 * call, is stored in the window by WindowSelf and is read back there for later messages. Controls
 * share one font, made on first use.
 */
#include "Controls.h"
#include "WideText.h"

HFONT DialogFont() {
    // Created once and shared by the controls, so callers must not delete it. At 96 dpi the height
    // is 8 * 96 / 72, rounded to -11; the minus sign asks for character height without internal
    // leading.
    static HFONT font = [] {
        HDC screen = GetDC(nullptr);
        const int height = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
        return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    }();
    return font;
}

void RegisterWindowClass(const wchar_t* name, WNDPROC proc) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Win32 expects a system colour given as a class brush to be its index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

HWND CreateFixedWindow(const wchar_t* windowClass, const std::string& caption, int width, int height, HWND owner,
                       DWORD extraExStyle, void* self) {
    // No system menu: the caption carries no close, minimise or maximise box.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | extraExStyle;
    RECT frame{0, 0, width, height};
    // Grows the client rectangle by the caption and borders. Left and top become negative, so the
    // window size is taken from the differences.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    return CreateWindowExW(exStyle, windowClass, Wide(caption).c_str(), style, x, y, w, h, owner, nullptr,
                           GetModuleHandleW(nullptr), self);
}

void* WindowSelf(HWND hwnd, UINT message, LPARAM lParam) {
    // The pointer arrives with this message. Windows can send others before it, and for those the
    // stored value is still null, so ObjectWindowProc passes them to DefWindowProcW.
    if (message == WM_NCCREATE) {
        void* self = reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        return self;
    }
    return reinterpret_cast<void*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

HWND AddControl(HWND parent, const wchar_t* controlClass, const std::string& text, DWORD style, int x, int y,
                int width, int height, int id, DWORD exStyle) {
    HWND control = CreateWindowExW(exStyle, controlClass, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, x, y,
                                   width, height, parent, reinterpret_cast<HMENU>(INT_PTR(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont()), FALSE);
    return control;
}

std::wstring WindowText(HWND hwnd) {
    std::wstring text(size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    // GetWindowTextLengthW may report more than the real length, so the text is cut to what was
    // copied.
    text.resize(size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return text;
}

bool DialogKeyboard(MSG& msg) {
    HWND active = GetActiveWindow();
    // IsDialogMessageW dispatches the messages it handles, so after true the caller must not
    // dispatch the message again.
    return active && IsDialogMessageW(active, &msg);
}
