#include "BrightnessPanelWindow.h"

#include "NotificationWindow.h"
#include "ResourceIds.h"
#include "app/Title.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace lumeno::win32 {

namespace {

constexpr const char* kPanelClass = "LumenoBrightnessPanel";
constexpr DWORD kPanelStyle = WS_POPUP | WS_THICKFRAME;
constexpr DWORD kPanelExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;

// The design, in pixels at 96 dpi: a 209 x 134 client inside a 1-pixel border.
constexpr int kBorder = 1;
constexpr int kClientWidth = 209;
constexpr int kClientHeight = 134;
constexpr POINT kOrigin{kBorder, kBorder};
constexpr POINT kBottomOrigin{kBorder, kBorder + 100};
constexpr int kPanelTopHeight = 49;
constexpr int kSeparatorTop = 49;
constexpr int kShadowTop = 96;
constexpr int kBottomTop = 100;

RECT Design(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

// The colours for the system's settings now: high contrast, and the scheme's colours.
PanelColours CurrentPanelColours() {
    HIGHCONTRASTA highContrast{};
    highContrast.cbSize = sizeof highContrast;
    const bool on = SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof highContrast, &highContrast,
                                          0) != FALSE &&
                    (highContrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
    return ChoosePanelColours(on, {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT),
                                   GetSysColor(COLOR_HOTLIGHT), GetSysColor(COLOR_BTNFACE)});
}

}  // namespace

BrightnessPanelWindow::BrightnessPanelWindow(ErrorReport& report, HWND owner,
                                             std::function<void(bool)> onActivateApp)
    : Window(report), onActivateApp_(std::move(onActivateApp)), colours_(CurrentPanelColours()) {
    Create(kPanelClass, CS_DBLCLKS, kPanelExStyle, kApplicationTitle, kPanelStyle, 464, 182, 0, 0,
           owner);
    // The form's creation hook replaces every style bit the framework set.
    SetWindowLongA(Handle(), GWL_STYLE, static_cast<LONG>(kPanelStyle));

    // The controls exist from the start, for the handlers to set; their windows, glyphs and
    // fonts are made when the panel is first shown (see CreateControls).
    const HWND self = Handle();
    const PanelColours& c = colours_;
    dimButton_ = std::make_unique<FlatButton>(Report(), self, Design(8, 56, 25, 33), c.background,
                                              IDI_DIM_SUN_GREY, IDI_DIM_SUN_BLUE, 16);
    brightenButton_ =
        std::make_unique<FlatButton>(Report(), self, Design(176, 56, 25, 33), c.background,
                                     IDI_BRIGHT_SUN_GREY, IDI_BRIGHT_SUN_BLUE, 24);
    slider_ = std::make_unique<SliderControl>(Report(), self, Design(40, 56, 129, 33), c.slider);
    LabelStyle link;
    link.face = "Segoe UI";
    link.characterHeight = 11;
    link.colour = c.link;
    link.align = DT_CENTER;
    link.centreVertically = true;
    screenSaverLink_ = std::make_unique<TextLabel>(Report(), self, Design(48, 6, 121, 17), c.bottom,
                                                   link, LoadCursor(nullptr, IDC_HAND));
    turnOffButton_ = std::make_unique<FlatButton>(Report(), self, Design(176, -1, 31, 33), c.bottom,
                                                  IDI_MONITOR_OFF, 0, 24);
    LabelStyle title;
    title.face = "Segoe UI";
    title.characterHeight = 12;
    title.colour = c.text;
    titleLabel_ =
        std::make_unique<TextLabel>(Report(), self, Design(56, 16, 97, 13), c.background, title);
    LabelStyle level = title;
    level.align = DT_CENTER;
    levelLabel_ =
        std::make_unique<TextLabel>(Report(), self, Design(152, 16, 49, 13), c.background, level);

    titleLabel_->SetCaption("Screen Brightness");
    screenSaverLink_->SetCaption("Screen Saver");

    // Sized now, so that placing it before it is first shown sees its real size.
    ApplyScale(Scale(WindowDpi(Handle())));
}

void BrightnessPanelWindow::CreateControls() {
    if (controlsCreated_) {
        return;
    }
    controlsCreated_ = true;
    ApplyScale(scale_);
    tips_ = std::make_unique<ToolTips>(Handle());
    tips_->SetTip(dimButton_->Handle(), "Dim");
    tips_->SetTip(brightenButton_->Handle(), "Lighten");
    tips_->SetTip(turnOffButton_->Handle(), "Turn off Monitor");
}

void BrightnessPanelWindow::ApplyScale(const Scale& scale) {
    scale_ = scale;
    const RECT outer = OuterRect();
    SetWindowPos(Handle(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!controlsCreated_) {
        return;
    }
    picture_ = LoadIconResource(IDI_PANEL_PICTURE, scale(32));
    windowIcon_ = LoadIconResource(IDI_TRAY_SUN, GetSystemMetrics(SM_CXSMICON));
    SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(windowIcon_.Get()));
    for (FlatButton* button : {dimButton_.get(), brightenButton_.get()}) {
        button->Place(scale, kOrigin);
        button->LoadGlyphs();
    }
    slider_->Place(scale, kOrigin);
    turnOffButton_->Place(scale, kBottomOrigin);
    turnOffButton_->LoadGlyphs();
    screenSaverLink_->Place(scale, kBottomOrigin);
    screenSaverLink_->LoadFont();
    for (TextLabel* label : {titleLabel_.get(), levelLabel_.get()}) {
        label->Place(scale, kOrigin);
        label->LoadFont();
    }
    InvalidateRect(Handle(), nullptr, TRUE);
}

RECT BrightnessPanelWindow::OuterRect() const {
    RECT rect{0, 0, scale_(kClientWidth + 2 * kBorder), scale_(kClientHeight + 2 * kBorder)};
    AdjustWindowRectEx(&rect, kPanelStyle, FALSE, kPanelExStyle);
    return rect;
}

std::int32_t BrightnessPanelWindow::Left() const {
    RECT rect{};
    GetWindowRect(Handle(), &rect);
    return rect.left;
}

std::int32_t BrightnessPanelWindow::Top() const {
    RECT rect{};
    GetWindowRect(Handle(), &rect);
    return rect.top;
}

std::int32_t BrightnessPanelWindow::Width() const {
    RECT rect{};
    GetWindowRect(Handle(), &rect);
    return rect.right - rect.left;
}

std::int32_t BrightnessPanelWindow::Height() const {
    RECT rect{};
    GetWindowRect(Handle(), &rect);
    return rect.bottom - rect.top;
}

void BrightnessPanelWindow::SetLeft(std::int32_t left) {
    SetWindowPos(Handle(), nullptr, left, Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void BrightnessPanelWindow::SetTop(std::int32_t top) {
    SetWindowPos(Handle(), nullptr, Left(), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool BrightnessPanelWindow::Visible() const {
    return IsWindowVisible(Handle()) != FALSE;
}

void BrightnessPanelWindow::Show() {
    CreateControls();
    ApplyColours();  // a change while hidden may not have been told to this window
    ShowWindow(Handle(), SW_SHOW);
}

void BrightnessPanelWindow::ApplyColours() {
    const PanelColours now = CurrentPanelColours();
    if (now == colours_) {
        return;
    }
    colours_ = now;
    if (dimButton_ == nullptr) {
        return;  // told while the window is being made: its controls are made with these
    }
    const std::initializer_list<Control*> onBackground = {dimButton_.get(), brightenButton_.get(),
                                                          titleLabel_.get(), levelLabel_.get()};
    for (Control* control : onBackground) {
        control->SetBackground(colours_.background);
    }
    screenSaverLink_->SetBackground(colours_.bottom);
    turnOffButton_->SetBackground(colours_.bottom);
    slider_->SetBackground(colours_.slider);
    titleLabel_->SetColour(colours_.text);
    levelLabel_->SetColour(colours_.text);
    screenSaverLink_->SetColour(colours_.link);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void BrightnessPanelWindow::Hide() {
    ShowWindow(Handle(), SW_HIDE);
}

void BrightnessPanelWindow::BringToForeground() {
    SetForegroundWindow(Handle());
}

void BrightnessPanelWindow::RequestHide() {
    if (onHideRequested) {
        onHideRequested();
    } else {
        Hide();
    }
}

void BrightnessPanelWindow::Paint(HDC dc) {
    RECT client{};
    GetClientRect(Handle(), &client);
    const Scale& s = scale_;
    const auto fill = [&](int top, int height, COLORREF colour) {
        const RECT band{s(kBorder), s(kBorder + top), s(kBorder + kClientWidth),
                        s(kBorder + top + height)};
        FillSolid(dc, band, colour);
    };
    FillSolid(dc, client, colours_.background);  // the border and the top and middle bands
    fill(kSeparatorTop, 1, colours_.separator);
    for (int row = 0; row < 4; ++row) {
        // Each design row of the shadow stretched to its scaled height.
        const RECT band{s(kBorder), s(kBorder + kShadowTop + row), s(kBorder + kClientWidth),
                        s(kBorder + kShadowTop + row + 1)};
        FillSolid(dc, band, colours_.shadow[static_cast<std::size_t>(row)]);
    }
    fill(kBottomTop, kClientHeight - kBottomTop, colours_.bottom);
    static_assert(kPanelTopHeight == kSeparatorTop);
    if (picture_.Get() != nullptr) {
        DrawIconEx(dc, s(kBorder + 16), s(kBorder + 8), picture_.Get(), s(32), s(32), 0, nullptr,
                   DI_NORMAL);
    }
}

LRESULT BrightnessPanelWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            BufferedPaint paint(Handle());
            Paint(paint.Dc());
            return 0;
        }
        case WM_NCHITTEST: {
            // The sizing frame draws the raised border; the panel keeps its size.
            const LRESULT hit = Default(message, wParam, lParam);
            return hit >= HTLEFT && hit <= HTBOTTOMRIGHT ? HTBORDER : hit;
        }
        case WM_ACTIVATE:
            // The slider, first in tab order, gets the focus whenever the panel is activated.
            if (LOWORD(wParam) != WA_INACTIVE && IsWindowVisible(Handle())) {
                SetFocus(slider_->Handle());
            }
            return 0;
        case WM_ACTIVATEAPP:
            if (onActivateApp_) {
                onActivateApp_(wParam != FALSE);
            }
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE && !CurrentShiftState().AnyModifier()) {
                RequestHide();
                return 0;
            }
            return Default(message, wParam, lParam);
        case WM_CLOSE:
            RequestHide();
            return 0;
        case WM_SYSCOLORCHANGE:
        case WM_SETTINGCHANGE:  // high contrast switched on or off
            ApplyColours();
            return Default(message, wParam, lParam);
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            ApplyScale(Scale(HIWORD(wParam)));
            SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        default:
            return Default(message, wParam, lParam);
    }
}

}  // namespace lumeno::win32
