#pragma once

// The About window's texts and handlers.

#include <string>

#include "ui/AddressOpener.h"
#include "ui/Controls.h"

namespace lumeno {

inline constexpr const char* kAboutCaption = "About";
inline constexpr const char* kAboutVersion = "Version 1.0";
inline constexpr const char* kAboutDate = "05/Sep/2011";
inline constexpr const char* kAboutAuthor = "Author Lumeno Software";
inline constexpr const char* kAboutSiteCaption = "www.lumeno-tray.org";
inline constexpr const char* kAboutSiteUrl = "https://www.lumeno-tray.org/";

// The About window as its handlers see it.
class AboutWindow {
  public:
    virtual ~AboutWindow() = default;
    // Ends the modal display with the cancel result; closing twice has no further effect.
    virtual void Close() = 0;
};

struct AboutBoxControls {
    AboutWindow& window;
    Label& titleLabel;
    Label& versionLabel;
    Label& dateLabel;
    Label& authorLabel;
    LinkLabel& siteLink;
};

class AboutBox {
  public:
    AboutBox(const AboutBoxControls& controls, AddressOpener& opener)
        : c_(controls), opener_(opener) {}

    void Created();
    // Opens the link's hint, the full address, and closes the window.
    void SiteLinkClicked(const LinkLabel& sender);
    void ApplicationDeactivated();

  private:
    AboutBoxControls c_;
    AddressOpener& opener_;
};

}  // namespace lumeno
