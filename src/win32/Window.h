#pragma once

// A window whose procedure is a C++ object. Every message reaches HandleMessage inside the
// central error report's guard, so no exception ever crosses back into the system.

#include "Win32Api.h"

#include "app/ErrorReport.h"

namespace lumeno::win32 {

class Window {
  public:
    explicit Window(ErrorReport& report) : report_(report) {}
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return hwnd_; }

  protected:
    // Registers the class on first use (CS_DBLCLKS etc. from style) and creates the window.
    void Create(const char* className, UINT classStyle, DWORD exStyle, const char* title,
                DWORD style, int x, int y, int width, int height, HWND parent, HICON icon = nullptr,
                HCURSOR cursor = nullptr);
    void Destroy();
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    ErrorReport& Report() { return report_; }

  private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    ErrorReport& report_;
    HWND hwnd_ = nullptr;
};

HINSTANCE ModuleInstance();

}  // namespace lumeno::win32
