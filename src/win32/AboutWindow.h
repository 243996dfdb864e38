#pragma once

// The About window (class "LumenoAbout", caption "About"): a fixed dialog frame centred on the
// screen, shown modally by disabling its owner and running its own message loop, and closed
// on the close button, on a click on the link and when the application loses activation.

#include <memory>

#include "ActivationEvents.h"
#include "TextLabel.h"
#include "ToolTips.h"
#include "Window.h"
#include "rules/WindowMessages.h"
#include "ui/AboutBox.h"
#include "ui/BrightnessPanel.h"

namespace lumeno::win32 {

class AboutWindowWin32 : public Window, public AboutWindow {
  public:
    AboutWindowWin32(ErrorReport& report, HWND owner, std::function<void(bool)> onActivateApp);

    void Close() override;

    // Shows the window centred and runs its loop until it is closed.
    void ShowModal(HWND panel);

    TextLabel& TitleLabel() { return *titleLabel_; }
    TextLabel& VersionLabel() { return *versionLabel_; }
    TextLabel& DateLabel() { return *dateLabel_; }
    TextLabel& AuthorLabel() { return *authorLabel_; }
    LinkLabelControl& SiteLink() { return *siteLink_; }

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
    std::unique_ptr<TextLabel> titleLabel_;
    std::unique_ptr<TextLabel> versionLabel_;
    std::unique_ptr<TextLabel> dateLabel_;
    std::unique_ptr<TextLabel> authorLabel_;
    std::unique_ptr<LinkLabelControl> siteLink_;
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
