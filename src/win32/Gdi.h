#pragma once

// Owners for GDI objects and icons, and the scaling from the 96-dpi design to the screen.

#include "Win32Api.h"

#include <utility>

namespace lumeno::win32 {

// Any handle freed by one function: fonts, brushes, pens and bitmaps (DeleteObject), icons
// (DestroyIcon).
template <class Handle, auto Free>
class Owned {
  public:
    Owned() = default;
    explicit Owned(Handle handle) : handle_(handle) {}
    ~Owned() { Reset(); }
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            Reset(std::exchange(other.handle_, nullptr));
        }
        return *this;
    }
    Handle Get() const { return handle_; }
    void Reset(Handle handle = nullptr) {
        if (handle_ != nullptr) {
            Free(handle_);
        }
        handle_ = handle;
    }

  private:
    Handle handle_ = nullptr;
};

inline void FreeGdiObject(HGDIOBJ object) {
    DeleteObject(object);
}
inline void FreeIcon(HICON icon) {
    DestroyIcon(icon);
}

using Font = Owned<HFONT, &FreeGdiObject>;
using Brush = Owned<HBRUSH, &FreeGdiObject>;
using Pen = Owned<HPEN, &FreeGdiObject>;
using Bitmap = Owned<HBITMAP, &FreeGdiObject>;
using Icon = Owned<HICON, &FreeIcon>;

// Selects an object into a device context for one scope.
class Selected {
  public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selected() { SelectObject(dc_, previous_); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

// BeginPaint/EndPaint, drawing into an off-screen bitmap that is copied once at the end, so
// that nothing flickers.
class BufferedPaint {
  public:
    explicit BufferedPaint(HWND hwnd);
    ~BufferedPaint();
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;
    HDC Dc() const { return memory_; }
    const RECT& Client() const { return client_; }

  private:
    HWND hwnd_;
    PAINTSTRUCT paint_{};
    RECT client_{};
    HDC memory_ = nullptr;
    Bitmap bitmap_;
    HGDIOBJ previous_ = nullptr;
};

// Design pixels at 96 dpi to device pixels at the window's dpi.
class Scale {
  public:
    explicit Scale(UINT dpi = 96) : dpi_(dpi) {}
    int operator()(int designPixels) const {
        return MulDiv(designPixels, static_cast<int>(dpi_), 96);
    }
    // Device pixels back to design pixels.
    int ToDesign(int devicePixels) const {
        return MulDiv(devicePixels, 96, static_cast<int>(dpi_));
    }
    UINT Dpi() const { return dpi_; }

  private:
    UINT dpi_;
};

// The dpi the window is drawn at (GetDpiForWindow where the system has it).
UINT WindowDpi(HWND hwnd);

// A font by face and character height in design pixels.
Font CreateDesignFont(const char* face, int characterHeight, const Scale& scale,
                      bool underline = false);

// An icon resource at a given size in device pixels.
Icon LoadIconResource(int id, int size);

void FillSolid(HDC dc, const RECT& rect, COLORREF colour);

}  // namespace lumeno::win32
