/*
 * Fills the About window's labels, and closes the window when the site link is clicked or the
 * application is deactivated.
 */
#include "ui/FormAbout.h"

#include "app/Title.h"

namespace lumeno {

void TFormAbout::FormCreate() {
    c_.labelTitle.SetCaption(kApplicationTitle);
    c_.labelVersion.SetCaption(kAboutVersion);
    c_.labelDate.SetCaption(kAboutDate);
    c_.labelAuthor.SetCaption(kAboutAuthor);
    c_.labelSite.SetCaption(kAboutSiteCaption);
    c_.labelSite.SetHint(kAboutSiteUrl);
}

void TFormAbout::LabelSiteClick(const LinkLabel& sender) {
    // The address is the hint that FormCreate stored in labelSite, so FormCreate must run first.
    shell_.ShellExecute(c_.window.Handle(), "open", sender.Hint(), std::nullopt, std::nullopt,
                        kSW_SHOWNORMAL);
    c_.window.Close();
}

void TFormAbout::ApplicationEvents1Deactivate() {
    c_.window.Close();
}

}  // namespace lumeno
