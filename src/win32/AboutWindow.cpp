/*
 * Builds the About window and runs it as a modal dialog with its own message loop. The constructor
 * creates a window without size and its labels, then ApplyScale gives everything its size, as it
 * does again after a DPI change. Close only sets a flag that ends the loop; the window itself goes
 * when its object is destroyed. AboutWindows::ShowModal ties window, AboutBox and activation
 * notices together for one showing, and the order of its locals decides the order in which they
 * are taken apart.
 */
#include "AboutWindow.h"

#include "ResourceIds.h"
#include "rules/SystemCommands.h"

#ifndef WM_DPICHANGED
// Older Windows headers do not define this message.
#define WM_DPICHANGED 0x02E0
#endif

namespace lumeno::win32 {

namespace {

constexpr const char* kAboutClass = "LumenoAbout";
// Used both to create the window and to work out its frame in OuterRect; the two must agree or the
// client area comes out the wrong size.
constexpr DWORD kAboutStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kAboutExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
constexpr int kClientWidth = 362;
constexpr int kClientHeight = 194;
constexpr COLORREF kLinkColour = RGB(0, 128, 255);

// Takes a position and size and returns edges, unscaled: Design(136, 40, 209, 41) is {136, 40,
// 345, 81}.
RECT Design(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

LabelStyle SegoeUi(int height, COLORREF colour) {
    LabelStyle style;
    style.face = "Segoe UI";
    style.characterHeight = height;
    style.colour = colour;
    style.align = DT_CENTER;
    return style;
}

// Re-enables the windows a modal display disabled, whichever way it ends.
class DisabledWhileModal {
  public:
    DisabledWhileModal(HWND owner, HWND panel) : owner_(owner), panel_(panel) {
        EnableWindow(owner_, FALSE);
        // EnableWindow returns nonzero if the window was already disabled. The flag is thus set
        // only for a visible panel that was enabled until now, and a panel someone else had
        // disabled stays so afterwards.
        panelDisabled_ = IsWindowVisible(panel_) && !EnableWindow(panel_, FALSE);
    }
    ~DisabledWhileModal() {
        EnableWindow(owner_, TRUE);
        if (panelDisabled_) {
            EnableWindow(panel_, TRUE);
        }
    }
    DisabledWhileModal(const DisabledWhileModal&) = delete;
    DisabledWhileModal& operator=(const DisabledWhileModal&) = delete;

  private:
    HWND owner_;
    HWND panel_;
    bool panelDisabled_ = false;
};

}  // namespace

AboutWindowWin32::AboutWindowWin32(ErrorReport& report, HWND owner,
                                   std::function<void(bool)> onActivateApp)
    : Window(report), owner_(owner), onActivateApp_(std::move(onActivateApp)) {
    // Created with no size and no position: ApplyScale sets the size below and ShowModal the
    // position.
    Create(kAboutClass, CS_DBLCLKS, kAboutExStyle, kAboutCaption, kAboutStyle, 0, 0, 0, 0, owner);
    const HWND self = Handle();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Made before the link label, which is given a reference to it.
    tips_ = std::make_unique<ToolTips>(self);

    LabelStyle title = SegoeUi(27, GetSysColor(COLOR_WINDOWTEXT));
    title.centreVertically = true;
    titleLabel_ = std::make_unique<TextLabel>(report, self, Design(136, 40, 209, 41), face, title);
    versionLabel_ = std::make_unique<TextLabel>(report, self, Design(136, 80, 209, 13), face,
                                                SegoeUi(11, GetSysColor(COLOR_GRAYTEXT)));
    dateLabel_ = std::make_unique<TextLabel>(report, self, Design(136, 96, 209, 13), face,
                                             SegoeUi(11, GetSysColor(COLOR_GRAYTEXT)));
    authorLabel_ = std::make_unique<TextLabel>(report, self, Design(136, 136, 209, 13), face,
                                               SegoeUi(11, GetSysColor(COLOR_WINDOWTEXT)));
    LabelStyle link = SegoeUi(11, kLinkColour);
    link.underline = true;
    siteLink_ = std::make_unique<LinkLabelControl>(report, self, Design(136, 152, 209, 13), face,
                                                   link, *tips_);
    // Comes last because it goes through all five labels and needs the window's handle for its
    // DPI.
    ApplyScale(Scale(WindowDpi(self)));
}

// The frame pushes left and top below zero, so callers use only the differences between edges.
RECT AboutWindowWin32::OuterRect() const {
    RECT rect{0, 0, scale_(kClientWidth), scale_(kClientHeight)};
    AdjustWindowRectEx(&rect, kAboutStyle, FALSE, kAboutExStyle);
    return rect;
}

// Reloads the logo and the fonts at the new scale instead of stretching them, then fits the window
// around the scaled client area without moving it.
void AboutWindowWin32::ApplyScale(const Scale& scale) {
    scale_ = scale;
    logo_ = LoadIconResource(IDI_LOGO, scale(96));
    for (TextLabel* label : {titleLabel_.get(), versionLabel_.get(), dateLabel_.get(),
                             authorLabel_.get(), static_cast<TextLabel*>(siteLink_.get())}) {
        label->Place(scale, {0, 0});
        label->LoadFont();
    }
    const RECT outer = OuterRect();
    SetWindowPos(Handle(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void AboutWindowWin32::Close() {
    if (closed_) {
        return;
    }
    // Not reset anywhere, so a window object can be shown only once; the early return above makes
    // repeated calls harmless.
    closed_ = true;
    // The modal loop looks at the flag only when a message arrives; one is sent so that it does
    // at once, also when nothing else is going on.
    PostMessageA(Handle(), WM_NULL, 0, 0);
}

void AboutWindowWin32::ShowModal(HWND panel) {
    const RECT outer = OuterRect();
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    // Centres on the primary screen: a window 380 wide on a screen of 1920 starts at (1920 - 380)
    // / 2 = 770.
    SetWindowPos(Handle(), nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // A guard object, so the owner and the panel are enabled again even if an exception leaves the
    // loop.
    const DisabledWhileModal disabled(owner_, panel);
    ShowWindow(Handle(), SW_SHOWNORMAL);
    SetForegroundWindow(Handle());
    MSG message{};
    while (!closed_) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        // Zero means WM_QUIT, which this loop has now taken from the queue; without posting it
        // again the outer loop would go on running. A result of -1, an error, leaves the same way.
        if (got <= 0) {
            PostQuitMessage(static_cast<int>(message.wParam));  // for the main loop
            break;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // The owner is enabled again before this window goes, so activation stays in the program.
    EnableWindow(owner_, TRUE);
    ShowWindow(Handle(), SW_HIDE);
}

LRESULT AboutWindowWin32::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            // Claims the background as erased. WM_PAINT fills the whole client area in its buffer,
            // so erasing first would only flicker.
            return 1;
        case WM_PAINT: {
            BufferedPaint paint(Handle());
            FillSolid(paint.Dc(), paint.Client(), GetSysColor(COLOR_BTNFACE));
            if (logo_.Get() != nullptr) {
                DrawIconEx(paint.Dc(), scale_(24), scale_(40), logo_.Get(), scale_(96), scale_(96),
                           0, nullptr, DI_NORMAL);
            }
            return 0;
        }
        case WM_CLOSE:
            // Default handling would destroy the window while the loop and the labels still use
            // it.
            Close();
            return 0;
        // Goes through the callback to ActivationEvents, which passes on changes of state only.
        case WM_ACTIVATEAPP:
            if (onActivateApp_) {
                onActivateApp_(wParam != FALSE);
            }
            return 0;
        case WM_DPICHANGED: {
            // Only the suggested position is taken; the size comes from ApplyScale, which computes
            // it from the new DPI in the high word of wParam.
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

void AboutWindows::ShowModal() {
    // Declared first and so destroyed last, after the box and the opener that refer to it.
    AboutWindowWin32 window(report_, owner_, [this](bool active) { activation_.Notify(active); });
    // The link opens on behalf of the About window.
    ShellAddressOpener opener(
        shell_, [&window] { return reinterpret_cast<WindowHandle>(window.Handle()); });
    AboutBox box(AboutBoxControls{window, window.TitleLabel(), window.VersionLabel(),
                                  window.DateLabel(), window.AuthorLabel(), window.SiteLink()},
                 opener);
    window.SiteLink().onClick = [&box, &window] { box.SiteLinkClicked(window.SiteLink()); };
    // Declared after the box, so the subscription ends before the box is destroyed.
    const ActivationEvents::Subscription deactivate = activation_.Listen([&box](bool active) {
        if (!active) {
            box.ApplicationDeactivated();
        }
    });
    // The box gets its call before the loop starts, as the next line returns only once the window
    // has closed.
    box.Created();
    window.ShowModal(panel_);
}

}  // namespace lumeno::win32
