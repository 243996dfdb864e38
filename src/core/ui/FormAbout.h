#pragma once

#include <string>

#include "display/WindowCommands.h"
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
    virtual WindowHandle Handle() const = 0;
    // Ends the modal display with the cancel result; closing twice has no further effect.
    virtual void Close() = 0;
};

struct FormAboutControls {
    AboutWindow& window;
    Label& labelTitle;
    Label& labelVersion;
    Label& labelDate;
    Label& labelAuthor;
    LinkLabel& labelSite;
};

class TFormAbout {
  public:
    TFormAbout(const FormAboutControls& controls, Shell& shell) : c_(controls), shell_(shell) {}

    void FormCreate();
    void LabelSiteClick(const LinkLabel& sender);
    void ApplicationEvents1Deactivate();

  private:
    FormAboutControls c_;
    Shell& shell_;
};

}  // namespace lumeno
