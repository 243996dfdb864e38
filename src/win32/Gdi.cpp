/*
 * Supplies the drawing basics: off-screen painting, dpi look-up, scaled fonts and icons, and solid
 * fills. A BufferedPaint spans one WM_PAINT: the constructor sets up a memory bitmap, the caller
 * draws into it, and the destructor copies it to the screen.
 */
#include "Gdi.h"

#include "Window.h"

namespace lumeno::win32 {

BufferedPaint::BufferedPaint(HWND hwnd) : hwnd_(hwnd) {
    const HDC screen = BeginPaint(hwnd_, &paint_);
    GetClientRect(hwnd_, &client_);
    memory_ = CreateCompatibleDC(screen);
    // An empty client area still gets a bitmap of at least 1 by 1.
    bitmap_.Reset(CreateCompatibleBitmap(screen, client_.right > 0 ? client_.right : 1,
                                         client_.bottom > 0 ? client_.bottom : 1));
    previous_ = SelectObject(memory_, bitmap_.Get());
}

BufferedPaint::~BufferedPaint() {
    BitBlt(paint_.hdc, 0, 0, client_.right, client_.bottom, memory_, 0, 0, SRCCOPY);
    // The bitmap must be out of the DC before its owner deletes it, which happens after this body.
    SelectObject(memory_, previous_);
    DeleteDC(memory_);
    EndPaint(hwnd_, &paint_);
}

UINT WindowDpi(HWND hwnd) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // Looked up at run time, once, because older Windows versions lack the function; the screen's
    // dpi then serves instead.
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr && hwnd != nullptr) {
        const UINT dpi = getDpiForWindow(hwnd);
        if (dpi != 0) {
            return dpi;
        }
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

Font CreateDesignFont(const char* face, int characterHeight, const Scale& scale, bool underline) {
    // A negative height asks for character height rather than cell height: 12 at a scale of 1.5
    // becomes -18.
    return Font(CreateFontA(-scale(characterHeight), 0, 0, 0, FW_NORMAL, FALSE,
                            underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                            face));
}

Icon LoadIconResource(int id, int size) {
    return Icon(static_cast<HICON>(LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(id), IMAGE_ICON,
                                              size, size, LR_DEFAULTCOLOR)));
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    const COLORREF previous = SetBkColor(dc, colour);
    // With no text, ETO_OPAQUE just fills the rectangle in the background colour, so no brush is
    // needed.
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}

}  // namespace lumeno::win32
