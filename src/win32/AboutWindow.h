#pragma once

// The About window (class "TFormAbout", caption "About"): a fixed dialog frame centred on the
// screen, shown modally by disabling its owner and running its own message loop, and closed
// on the close button, on a click on the link and when the application loses activation.

#include <memory>

#include "ActivationEvents.h"
#include "TextLabel.h"
#include "ToolTips.h"
#include "Window.h"
#include "ui/FormAbout.h"
#include "ui/FormLumenoTray.h"

namespace lumeno::win32 {

class AboutWindowWin32 : public Window, public AboutWindow {
  public:
    AboutWindowWin32(ErrorReport& report, HWND owner, std::function<void(bool)> onActivateApp);

    WindowHandle Handle() const override {
        return reinterpret_cast<WindowHandle>(Window::Handle());
    }
    void Close() override;

    // Shows the window centred and runs its loop until it is closed.
    void ShowModal(HWND panel);

    TextLabel& LabelTitle() { return *labelTitle_; }
    TextLabel& LabelVersion() { return *labelVersion_; }
    TextLabel& LabelDate() { return *labelDate_; }
    TextLabel& LabelAuthor() { return *labelAuthor_; }
    LinkLabelControl& LabelSite() { return *labelSite_; }

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void ApplyScale(const Scale& scale);
    RECT OuterRect() const;

    HWND owner_;
    std::function<void(bool)> onActivateApp_;
    Scale scale_;
    Icon logo_;
    bool closed_ = false;
    std::unique_ptr<ToolTips> tips_;
    std::unique_ptr<TextLabel> labelTitle_;
    std::unique_ptr<TextLabel> labelVersion_;
    std::unique_ptr<TextLabel> labelDate_;
    std::unique_ptr<TextLabel> labelAuthor_;
    std::unique_ptr<LinkLabelControl> labelSite_;
};

// Opens a new About window for each request and destroys it once it has closed.
class AboutWindows : public lumeno::AboutWindows {
  public:
    AboutWindows(ErrorReport& report, ActivationEvents& activation, Shell& shell, HWND owner,
                 HWND panel)
        : report_(report), activation_(activation), shell_(shell), owner_(owner), panel_(panel) {}

    void ShowModal() override;

  private:
    ErrorReport& report_;
    ActivationEvents& activation_;
    Shell& shell_;
    HWND owner_;
    HWND panel_;
};

}  // namespace lumeno::win32
