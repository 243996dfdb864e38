/*
 * Ties a system window to a C++ object. Create passes the object along, and Procedure stores it in
 * the window's user data on WM_NCCREATE. Later messages find it there and go to HandleMessage.
 * Destroy cuts that tie before the window goes.
 */
#include "Window.h"

#include <string>

#include "app/Errors.h"

namespace lumeno::win32 {

HINSTANCE ModuleInstance() {
    return GetModuleHandleA(nullptr);
}

Window::~Window() {
    Destroy();
}

void Window::Create(const char* className, UINT classStyle, DWORD exStyle, const char* title,
                    DWORD style, int x, int y, int width, int height, HWND parent, HICON icon,
                    HCURSOR cursor) {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    // The first registration of a name wins: classStyle, icon and cursor of later calls have no
    // effect.
    if (!GetClassInfoExA(ModuleInstance(), className, &existing)) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = classStyle;
        wc.lpfnWndProc = &Window::Procedure;
        wc.hInstance = ModuleInstance();
        wc.hIcon = icon;
        wc.hCursor = cursor != nullptr ? cursor : LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = className;
        RegisterClassExA(&wc);
    }
    const HWND created = CreateWindowExA(exStyle, className, title, style, x, y, width, height,
                                         parent, nullptr, ModuleInstance(), this);
    if (created == nullptr) {
        // WM_NCCREATE may already have set hwnd_ for a window whose creation failed afterwards.
        hwnd_ = nullptr;
        throw Exception(std::string("Error creating window of class ") + className);
    }
}

void Window::Destroy() {
    if (hwnd_ != nullptr) {
        const HWND hwnd = hwnd_;
        // WM_DESTROY and what follows now get default handling; when called from ~Window, the
        // derived object is already gone.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        DestroyWindow(hwnd);
    }
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

LRESULT Window::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        auto* self = static_cast<Window*>(create->lpCreateParams);
        // Set before CreateWindowExA returns, since handling WM_CREATE already needs it for
        // Default.
        self->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    // Stays 0 when the handler throws.
    LRESULT result = 0;
    self->report_.Guard([&] { result = self->HandleMessage(message, wParam, lParam); });
    return result;
}

}  // namespace lumeno::win32
