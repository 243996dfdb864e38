/*
 * Hosts the panel's popup window and turns a layout in 96-dpi units into placed, painted child
 * controls. The constructor makes the window and the control objects; the first Show runs
 * CreateControls, which gives those objects their windows. Arrange stores a new layout and the
 * order of bands in it, then ApplyScale resizes the window and PlaceControls places what is in it.
 * A band's index is its position in Bands() and stays fixed, while slots_ says which band each
 * slot of layout_ shows. HandleMessage feeds painting, focus, timers, colour and dpi changes into
 * the same methods.
 */
#include "BrightnessPanelWindow.h"

#include "NotificationWindow.h"
#include "ResourceIds.h"
#include "WindowTimer.h"
#include "app/Title.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace lumeno::win32 {

namespace {

constexpr const char* kPanelClass = "LumenoBrightnessPanel";
constexpr DWORD kPanelStyle = WS_POPUP | WS_THICKFRAME;
constexpr DWORD kPanelExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;

// The layout's client coordinates lie inside a 1-pixel border, in pixels at 96 dpi.
constexpr int kBorder = 1;
// Passed to each Place call as the layout's origin; it has to match the kBorder that Paint and
// OuterRect add themselves, or controls and painted bands would drift apart.
constexpr POINT kOrigin{kBorder, kBorder};
// Paint indexes colours_.shadow by row up to this count, so the palette must hold at least as many
// shadow colours.
constexpr int kShadowRows = 4;

RECT Design(const Rect& at) {
    return {at.left, at.top, at.right, at.bottom};
}

// The colours for the system's settings now: high contrast, and the scheme's colours.
PanelColours CurrentPanelColours() {
    HIGHCONTRASTA highContrast{};
    // The call fails unless the size is set first; a failed call counts as high contrast off.
    highContrast.cbSize = sizeof highContrast;
    const bool on = SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof highContrast, &highContrast,
                                          0) != FALSE &&
                    (highContrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
    return ChoosePanelColours(on, {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT),
                                   GetSysColor(COLOR_HOTLIGHT), GetSysColor(COLOR_BTNFACE)});
}

LabelStyle TitleStyle(UINT align, const PanelColours& colours) {
    LabelStyle style;
    style.face = "Segoe UI";
    style.characterHeight = 12;
    style.colour = colours.text;
    style.align = align;
    return style;
}

// A band's level stands over the end of its name's line: while a monitor does not answer it has
// no level, and its name says so at full length.
LabelStyle LevelStyle(UINT align, const PanelColours& colours) {
    LabelStyle style = TitleStyle(align, colours);
    style.hiddenWhenEmpty = true;
    return style;
}

std::unique_ptr<FlatButton> DimButtonOf(ErrorReport& report, HWND parent, const Rect& at,
                                        const PanelColours& colours) {
    return std::make_unique<FlatButton>(report, parent, Design(at), colours.background,
                                        IDI_DIM_SUN_GREY, IDI_DIM_SUN_BLUE, 16);
}

std::unique_ptr<FlatButton> BrightenButtonOf(ErrorReport& report, HWND parent, const Rect& at,
                                             const PanelColours& colours) {
    return std::make_unique<FlatButton>(report, parent, Design(at), colours.background,
                                        IDI_BRIGHT_SUN_GREY, IDI_BRIGHT_SUN_BLUE, 24);
}

std::unique_ptr<SliderControl> SliderOf(ErrorReport& report, HWND parent, const Rect& at,
                                        const PanelColours& colours) {
    return std::make_unique<SliderControl>(report, parent, Design(at), colours.slider);
}

}  // namespace

// A band beyond the first: its controls and the timer of its slider's repeat, hosted by the
// panel's window.
struct BrightnessPanelWindow::OwnBand {
    std::unique_ptr<TextLabel> name;
    std::unique_ptr<FlatButton> dim;
    std::unique_ptr<SliderControl> slider;
    std::unique_ptr<FlatButton> brighten;
    std::unique_ptr<TextLabel> level;
};

BrightnessPanelWindow::BrightnessPanelWindow(ErrorReport& report, HWND owner,
                                             std::function<void(bool)> onActivateApp)
    : Window(report),
      onActivateApp_(std::move(onActivateApp)),
      colours_(CurrentPanelColours()),
      layout_(LayoutForDisplays(1)) {
    // Windows sends messages to HandleMessage during this call, while the control pointers are
    // still null; colours_ and layout_ are already set by the initialisers above.
    Create(kPanelClass, CS_DBLCLKS, kPanelExStyle, kApplicationTitle, kPanelStyle, 464, 182, 0, 0,
           owner);
    // The form's creation hook replaces every style bit the framework set.
    SetWindowLongA(Handle(), GWL_STYLE, static_cast<LONG>(kPanelStyle));

    // The controls exist from the start, for the handlers to set; their windows, glyphs and
    // fonts are made when the panel is first shown (see CreateControls).
    const HWND self = Handle();
    const BandLayout& band = layout_.bands[0];
    const PanelColours& c = colours_;
    dimButton_ = DimButtonOf(Report(), self, band.dim, c);
    brightenButton_ = BrightenButtonOf(Report(), self, band.brighten, c);
    slider_ = SliderOf(Report(), self, band.slider, c);
    LabelStyle link;
    link.face = "Segoe UI";
    link.characterHeight = 11;
    link.colour = c.link;
    link.align = DT_CENTER;
    link.centreVertically = true;
    screenSaverLink_ = std::make_unique<TextLabel>(Report(), self, Design(layout_.screenSaverLink),
                                                   c.bottom, link, LoadCursor(nullptr, IDC_HAND));
    turnOffButton_ = std::make_unique<FlatButton>(Report(), self, Design(layout_.turnOffButton),
                                                  c.bottom, IDI_MONITOR_OFF, 0, 24);
    titleLabel_ = std::make_unique<TextLabel>(Report(), self, Design(layout_.title), c.background,
                                              TitleStyle(DT_LEFT, c));
    firstName_ = std::make_unique<TextLabel>(Report(), self, Design(band.name), c.background,
                                             TitleStyle(DT_LEFT, c));
    // Stays hidden until Arrange is given a layout with namesShown.
    firstName_->SetVisible(false);
    levelLabel_ = std::make_unique<TextLabel>(Report(), self, Design(band.level), c.background,
                                              LevelStyle(DT_CENTER, c));
    // Only the Tab handler is set here for band 0; its buttons are reached through DimButton and
    // BrightenButton, whereas AddBand wires the clicks of later bands itself.
    slider_->onTab = [this](bool backwards) { TabFrom(0, backwards); };

    titleLabel_->SetCaption("Screen Brightness");
    screenSaverLink_->SetCaption("Screen Saver");

    // Sized now, so that placing it before it is first shown sees its real size.
    ApplyScale(Scale(WindowDpi(Handle())));
}

// Defaulted here, where OwnBand is complete: the header only declares it, and destroying
// moreBands_ needs its full definition.
BrightnessPanelWindow::~BrightnessPanelWindow() = default;

void BrightnessPanelWindow::CreateControls() {
    if (controlsCreated_) {
        return;
    }
    // Set before ApplyScale, which returns before loading icons and placing controls while this is
    // false. The tips come after that call because they need the handles of the placed controls.
    controlsCreated_ = true;
    ApplyScale(scale_);
    tips_ = std::make_unique<ToolTips>(Handle());
    for (const Band& band : Bands()) {
        SetTips(band);
    }
    tips_->SetTip(turnOffButton_->Handle(), "Turn off Monitor");
}

void BrightnessPanelWindow::SetTips(const Band& band) {
    tips_->SetTip(band.dim->Handle(), "Dim");
    tips_->SetTip(band.brighten->Handle(), "Lighten");
}

// Lists band 0 from its own members and then moreBands_ in order of adding, so moreBands_[0] is
// band 1. The pointers own nothing: they hold as long as the panel keeps its controls.
std::vector<BrightnessPanelWindow::Band> BrightnessPanelWindow::Bands() const {
    std::vector<Band> bands{{firstName_.get(), dimButton_.get(), slider_.get(),
                             brightenButton_.get(), levelLabel_.get()}};
    for (const auto& band : moreBands_) {
        bands.push_back({band->name.get(), band->dim.get(), band->slider.get(),
                         band->brighten.get(), band->level.get()});
    }
    return bands;
}

std::unique_ptr<Timer> BrightnessPanelWindow::MakeTimer() {
    // The timer is hosted by this window, so its ticks come in as WM_TIMER and HandleMessage hands
    // them to WindowTimer::Elapsed.
    return std::make_unique<WindowTimer>(*this);
}

// index must be the place the new band takes in Bands(), 1 for the first one added, because the
// handlers below report it and TabFrom looks it up in slots_. The references returned stay good
// when more bands are added, since moreBands_ moves only pointers when it grows.
BandControls BrightnessPanelWindow::AddBand(std::size_t index, TrackBar& slider) {
    const HWND self = Handle();
    // Made where the first band stands: Arrange places and shows it.
    const BandLayout& first = layout_.bands[0];
    const PanelColours& c = colours_;
    auto band = std::make_unique<OwnBand>();
    band->name = std::make_unique<TextLabel>(Report(), self, Design(first.name), c.background,
                                             TitleStyle(DT_LEFT, c));
    band->dim = DimButtonOf(Report(), self, first.dim, c);
    band->slider = SliderOf(Report(), self, first.slider, c);
    band->brighten = BrightenButtonOf(Report(), self, first.brighten, c);
    band->level = std::make_unique<TextLabel>(Report(), self, Design(first.level), c.background,
                                              LevelStyle(DT_RIGHT, c));
    band->slider->Attach(&slider);
    band->slider->onTab = [this, index](bool backwards) { TabFrom(index, backwards); };
    // onDim is looked up at the click, not now, so it may be set or replaced after the band was
    // added.
    band->dim->onClick = [this, index] {
        if (onDim) {
            onDim(index);
        }
    };
    band->brighten->onClick = [this, index] {
        if (onBrighten) {
            onBrighten(index);
        }
    };
    moreBands_.push_back(std::move(band));
    const Band made = Bands().back();
    // Hidden until Arrange gives the band a slot; without this it would cover the first band,
    // whose places it was made with.
    for (Control* control : std::initializer_list<Control*>{made.name, made.dim, made.slider,
                                                            made.brighten, made.level}) {
        control->SetVisible(false);
    }
    // A band added before the first Show gets its windows and tips from CreateControls instead.
    // Placing comes first, as the tips need the handles.
    if (controlsCreated_) {
        PlaceControls();
        SetTips(made);
    }
    return {*made.name, *made.dim, *made.brighten, *made.level};
}

// Turns order, which names a band for each slot, into a place for each band. With three bands and
// order {2, 0}, band 2 goes to slot 0, band 0 to slot 1, and band 1 keeps a null place and is
// hidden. The entries must be valid band indexes, because they index places directly, and the
// focus code in HandleMessage needs at least one.
void BrightnessPanelWindow::Arrange(const PanelLayout& layout,
                                    const std::vector<std::size_t>& order) {
    layout_ = layout;
    slots_ = order;
    const std::vector<Band> bands = Bands();
    std::vector<const BandLayout*> places(bands.size(), nullptr);
    // Slots beyond the shorter of the two lists get no band.
    for (std::size_t slot = 0; slot < slots_.size() && slot < layout_.bands.size(); ++slot) {
        places[slots_[slot]] = &layout_.bands[slot];
    }
    for (std::size_t index = 0; index < bands.size(); ++index) {
        const Band& band = bands[index];
        const BandLayout* at = places[index];
        for (Control* control :
             std::initializer_list<Control*>{band.dim, band.slider, band.brighten, band.level}) {
            control->SetVisible(at != nullptr);
        }
        band.name->SetVisible(at != nullptr && layout_.namesShown);
        // A hidden band is not moved: it keeps its last place until a later layout shows it again.
        if (at == nullptr) {
            continue;
        }
        band.name->MoveTo(Design(at->name));
        band.dim->MoveTo(Design(at->dim));
        band.slider->MoveTo(Design(at->slider));
        band.brighten->MoveTo(Design(at->brighten));
        band.level->MoveTo(Design(at->level));
        band.level->SetAlign(layout_.levelRightAligned ? DT_RIGHT : DT_CENTER);
    }
    titleLabel_->MoveTo(Design(layout_.title));
    screenSaverLink_->MoveTo(Design(layout_.screenSaverLink));
    turnOffButton_->MoveTo(Design(layout_.turnOffButton));
    // The MoveTo calls above take design units; the scale is applied here, together with the
    // window size for the new layout_.client.
    ApplyScale(scale_);
}

// Also serves a changed layout at an unchanged scale, since OuterRect reads both scale_ and
// layout_. For that reason scale_ is stored first. The window's position, stacking order and
// activation are left alone.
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
    // The window does not take ownership of the handle it is sent, so windowIcon_ has to keep the
    // icon.
    SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(windowIcon_.Get()));
    PlaceControls();
    InvalidateRect(Handle(), nullptr, TRUE);
}

// Place comes first for each control because it hands over the scale; LoadGlyphs and LoadFont take
// none themselves. Both are repeated on every call, so a dpi change renews the pictures and fonts
// too.
void BrightnessPanelWindow::PlaceControls() {
    for (const Band& band : Bands()) {
        for (FlatButton* button : {band.dim, band.brighten}) {
            button->Place(scale_, kOrigin);
            button->LoadGlyphs();
        }
        band.slider->Place(scale_, kOrigin);
        for (TextLabel* label : {band.name, band.level}) {
            label->Place(scale_, kOrigin);
            label->LoadFont();
        }
        // The loop must finish before the title is raised below: the last control raised is the
        // one in front.
        band.level->Raise();
    }
    turnOffButton_->Place(scale_, kOrigin);
    turnOffButton_->LoadGlyphs();
    for (TextLabel* label : {screenSaverLink_.get(), titleLabel_.get()}) {
        label->Place(scale_, kOrigin);
        label->LoadFont();
    }
    // With one display the title's end runs under the level beside it, as designed: the title
    // stays above it. (With several, each level stands above its name instead.)
    titleLabel_->Raise();
}

void BrightnessPanelWindow::SyncSliders() {
    for (const Band& band : Bands()) {
        band.slider->Sync();
    }
}

// Finds the slot that shows band and moves one slot on, wrapping at both ends. With slots_ {0, 2,
// 1}, Tab from band 2 goes from slot 1 to slot 2, which shows band 1; backwards from band 0 gives
// (0 + 3 - 1) % 3 = 2, band 1 again.
void BrightnessPanelWindow::TabFrom(std::size_t band, bool backwards) {
    const std::vector<Band> bands = Bands();
    const std::size_t shown = slots_.size();
    std::size_t slot = 0;
    while (slot < shown && slots_[slot] != band) {
        ++slot;
    }
    // With fewer than two slots there is nowhere to go, and a band that is in no slot has no
    // neighbour.
    if (shown < 2 || slot == shown) {
        return;
    }
    // Adding shown before subtracting keeps the unsigned value from wrapping below zero at slot 0.
    const std::size_t next = backwards ? (slot + shown - 1) % shown : (slot + 1) % shown;
    SetFocus(bands[slots_[next]].slider->Handle());
}

// Scales the client size with its border on both sides, then adds the frame: a layout 300 wide
// asks for a client area of scale_(302). AdjustWindowRectEx moves left and top below zero, so
// callers must take differences instead of reading right and bottom as the size.
RECT BrightnessPanelWindow::OuterRect() const {
    RECT rect{0, 0, scale_(layout_.client.width + 2 * kBorder),
              scale_(layout_.client.height + 2 * kBorder)};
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

// The outer width, frame included, in pixels at the current scale, not in design units.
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
    // SetWindowPos sets both coordinates, so the present Top() is passed back to keep the vertical
    // position.
    SetWindowPos(Handle(), nullptr, left, Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void BrightnessPanelWindow::SetTop(std::int32_t top) {
    SetWindowPos(Handle(), nullptr, Left(), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool BrightnessPanelWindow::Visible() const {
    return IsWindowVisible(Handle()) != FALSE;
}

void BrightnessPanelWindow::Show() {
    // Before ShowWindow, because showing activates the panel and WM_ACTIVATE then gives the focus
    // to a slider that must already have its window.
    CreateControls();
    ApplyColours();  // a change while hidden may not have been told to this window
    ShowWindow(Handle(), SW_SHOW);
}

// Compares first, so a setting change that leaves the colours alone causes no redraw. colours_ is
// stored before the check for controls, so a change told during Create still reaches the
// constructor, which reads it afterwards.
void BrightnessPanelWindow::ApplyColours() {
    const PanelColours now = CurrentPanelColours();
    if (now == colours_) {
        return;
    }
    colours_ = now;
    if (dimButton_ == nullptr) {
        return;  // told while the window is being made: its controls are made with these
    }
    titleLabel_->SetBackground(colours_.background);
    titleLabel_->SetColour(colours_.text);
    for (const Band& band : Bands()) {
        for (Control* control :
             std::initializer_list<Control*>{band.dim, band.brighten, band.name, band.level}) {
            control->SetBackground(colours_.background);
        }
        band.name->SetColour(colours_.text);
        band.level->SetColour(colours_.text);
        band.slider->SetBackground(colours_.slider);
    }
    screenSaverLink_->SetBackground(colours_.bottom);
    turnOffButton_->SetBackground(colours_.bottom);
    screenSaverLink_->SetColour(colours_.link);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void BrightnessPanelWindow::Hide() {
    ShowWindow(Handle(), SW_HIDE);
}

void BrightnessPanelWindow::BringToForeground() {
    SetForegroundWindow(Handle());
}

// Escape and WM_CLOSE both end here. A handler in onHideRequested decides alone whether the panel
// goes; only without one is it hidden directly.
void BrightnessPanelWindow::RequestHide() {
    if (onHideRequested) {
        onHideRequested();
    } else {
        Hide();
    }
}

// Paints from back to front: the background over the whole client area, then separators, shadow
// rows, the bottom band and the picture, each over what is already there.
void BrightnessPanelWindow::Paint(HDC dc) {
    RECT client{};
    GetClientRect(Handle(), &client);
    const Scale& s = scale_;
    // Each design row stretched to its scaled height, across the panel.
    const auto fill = [&](int top, int height, COLORREF colour) {
        // Both edges are scaled from design coordinates, not the height by itself, so neighbouring
        // rows share an edge and rounding leaves no gap: row 3 ends at s(5), where row 4 begins.
        const RECT band{s(kBorder), s(kBorder + top), s(kBorder + layout_.client.width),
                        s(kBorder + top + height)};
        FillSolid(dc, band, colour);
    };
    FillSolid(dc, client, colours_.background);  // the border and the top and middle bands
    for (const std::int32_t separator : layout_.separators) {
        fill(separator, 1, colours_.separator);
    }
    for (int row = 0; row < kShadowRows; ++row) {
        fill(layout_.shadowTop + row, 1, colours_.shadow[static_cast<std::size_t>(row)]);
    }
    fill(layout_.bottomTop, layout_.client.height - layout_.bottomTop, colours_.bottom);
    // Empty until CreateControls has run; ApplyScale loads it at scale(32), the size drawn here.
    if (picture_.Get() != nullptr) {
        DrawIconEx(dc, s(kBorder + layout_.picture.left), s(kBorder + layout_.picture.top),
                   picture_.Get(), s(32), s(32), 0, nullptr, DI_NORMAL);
    }
}

LRESULT BrightnessPanelWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            // Reports the background as erased, since Paint fills the whole client area; erasing
            // first would flicker.
            return 1;
        case WM_PAINT: {
            BufferedPaint paint(Handle());
            Paint(paint.Dc());
            return 0;
        }
        case WM_NCHITTEST: {
            // The sizing frame draws the raised border; the panel keeps its size.
            const LRESULT hit = Default(message, wParam, lParam);
            // HTLEFT to HTBOTTOMRIGHT are the codes 10 to 17 of the sizing edges and corners.
            // Answering HTBORDER, 18, for them stops the mouse from resizing the panel; other
            // codes, such as HTCLIENT, pass unchanged.
            return hit >= HTLEFT && hit <= HTBOTTOMRIGHT ? HTBORDER : hit;
        }
        case WM_ACTIVATE:
            // The slider of the first slot, first in tab order, gets the focus whenever the
            // panel is activated.
            if (LOWORD(wParam) != WA_INACTIVE && IsWindowVisible(Handle())) {
                SetFocus(Bands()[slots_[0]].slider->Handle());
            }
            // Not passed to Default, which would put the focus on the panel window itself.
            return 0;
        case WM_ACTIVATEAPP:
            if (onActivateApp_) {
                onActivateApp_(wParam != FALSE);
            }
            return 0;
        case WM_TIMER:
            // The repeat of a band's slider while its track is held.
            WindowTimer::Elapsed(wParam);
            // Runs after Elapsed, so that it sees whatever the tick changed.
            if (afterTimer) {
                afterTimer();
            }
            return 0;
        case WM_KEYDOWN:
            // Escape with a modifier key held is left to Default.
            if (wParam == VK_ESCAPE && !CurrentShiftState().AnyModifier()) {
                RequestHide();
                return 0;
            }
            return Default(message, wParam, lParam);
        case WM_CLOSE:
            // Default would destroy the window on WM_CLOSE; hiding keeps it and its controls for
            // the next Show.
            RequestHide();
            return 0;
        case WM_SYSCOLORCHANGE:
        case WM_SETTINGCHANGE:  // high contrast switched on or off
            ApplyColours();
            return Default(message, wParam, lParam);
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            // The high word holds the new dpi, such as 144 for 150 %. ApplyScale works out the
            // size from the layout, so only the position is taken from the suggested rectangle.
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
