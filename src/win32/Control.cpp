/*
 * Gives derived controls a lazily created child window and turns its raw messages into painting
 * and mouse calls in design pixels. Place creates the window on first use and stores the scale,
 * which later converts mouse positions back. Visibility combines what the owner asked for with
 * HasContent, and is remembered while there is no window. State changes only invalidate; drawing
 * happens in WM_PAINT, background first and then the derived Paint.
 */
#include "Control.h"

namespace lumeno::win32 {

Control::Control(ErrorReport& report, HWND parent, const char* className, RECT designRect,
                 COLORREF background, HCURSOR cursor)
    : Window(report),
      parent_(parent),
      className_(className),
      designRect_(designRect),
      background_(background),
      cursor_(cursor != nullptr ? cursor : LoadCursor(nullptr, IDC_ARROW)) {}

void Control::Place(const Scale& scale, POINT designOffset) {
    if (Handle() == nullptr) {
        // The window starts at 0 by 0 and gets its real bounds from SetWindowPos below. Created
        // runs before scale_ is updated, so an override can't rely on CurrentScale for the scale
        // given here.
        Create(className_, CS_DBLCLKS, 0, "",
               WS_CHILD | WS_CLIPSIBLINGS | (visible_ && HasContent() ? WS_VISIBLE : 0), 0, 0, 0, 0,
               parent_);
        Created();
    }
    scale_ = scale;
    // Each edge is scaled by itself and the size taken as the difference. Controls spanning 0 to 5
    // and 5 to 10 thus both scale the same 5, and rounding opens no gap between them.
    const int left = scale(designRect_.left + designOffset.x);
    const int top = scale(designRect_.top + designOffset.y);
    const int right = scale(designRect_.right + designOffset.x);
    const int bottom = scale(designRect_.bottom + designOffset.y);
    SetWindowPos(Handle(), nullptr, left, top, right - left, bottom - top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate();
}

void Control::SetVisible(bool visible) {
    visible_ = visible;
    UpdateVisibility();
}

void Control::UpdateVisibility() {
    if (Handle() != nullptr) {
        // SW_SHOWNA shows the window without activating it.
        ShowWindow(Handle(), visible_ && HasContent() ? SW_SHOWNA : SW_HIDE);
    }
}

void Control::Raise() {
    if (Handle() != nullptr) {
        SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void Control::Invalidate() {
    // Without a window there is nothing drawn yet (and a null handle would mean the desktop).
    if (Handle() != nullptr) {
        InvalidateRect(Handle(), nullptr, FALSE);
    }
}

void Control::SetBackground(COLORREF background) {
    if (background != background_) {
        background_ = background;
        Invalidate();
    }
}

bool Control::Contains(POINT designPoint) const {
    RECT client{};
    GetClientRect(Handle(), &client);
    // The right and bottom edges lie outside. Negative coordinates occur while the mouse is
    // captured and the pointer is left of or above the control.
    return designPoint.x >= 0 && designPoint.y >= 0 &&
           designPoint.x < scale_.ToDesign(client.right) &&
           designPoint.y < scale_.ToDesign(client.bottom);
}

POINT Control::DesignPoint(LPARAM lParam) const {
    // The GET_ macros keep the sign: a low word of 0xFFFB is -5, where LOWORD would give 65531.
    return {scale_.ToDesign(GET_X_LPARAM(lParam)), scale_.ToDesign(GET_Y_LPARAM(lParam))};
}

LRESULT Control::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            // Claims the erase as done, since WM_PAINT covers the whole client area; erasing first
            // would flicker.
            return 1;
        case WM_PAINT: {
            // The finished picture reaches the screen when paint is destroyed at the end of this
            // block.
            BufferedPaint paint(Handle());
            FillSolid(paint.Dc(), paint.Client(), background_);
            Paint(paint.Dc(), paint.Client());
            return 0;
        }
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                SetCursor(cursor_);
                return TRUE;
            }
            return Default(message, wParam, lParam);
        case WM_MOUSEMOVE:
            // A leave request serves once, so it is made on the first move after each entry, and
            // WM_MOUSELEAVE clears hot_ for the next.
            if (!hot_) {
                hot_ = true;
                TRACKMOUSEEVENT track{};
                track.cbSize = sizeof track;
                track.dwFlags = TME_LEAVE;
                track.hwndTrack = Handle();
                TrackMouseEvent(&track);
                MouseEnter();
            }
            MouseMove(DesignPoint(lParam));
            return 0;
        case WM_MOUSELEAVE:
            hot_ = false;
            MouseLeave();
            return 0;
        case WM_LBUTTONDOWN:
        // With CS_DBLCLKS the second of two quick presses arrives as a double click; treating it
        // as a press keeps fast clicking from losing every other one.
        case WM_LBUTTONDBLCLK:
            MouseDown(DesignPoint(lParam));
            return 0;
        case WM_LBUTTONUP:
            MouseUp(DesignPoint(lParam));
            return 0;
        default:
            return Window::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace lumeno::win32
