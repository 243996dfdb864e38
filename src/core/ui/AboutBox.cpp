/*
 * Fills the About window's labels once its controls exist, and closes the window on a link click
 * or when the application is deactivated.
 */
#include "ui/AboutBox.h"

#include "app/Title.h"

namespace lumeno {

void AboutBox::Created() {
    c_.titleLabel.SetCaption(kApplicationTitle);
    c_.versionLabel.SetCaption(kAboutVersion);
    c_.dateLabel.SetCaption(kAboutDate);
    c_.authorLabel.SetCaption(kAboutAuthor);
    c_.siteLink.SetCaption(kAboutSiteCaption);
    // SiteLinkClicked opens this hint, not the caption, which lacks the scheme.
    c_.siteLink.SetHint(kAboutSiteUrl);
}

void AboutBox::SiteLinkClicked(const LinkLabel& sender) {
    opener_.OpenAddress(sender.Hint());
    c_.window.Close();
}

void AboutBox::ApplicationDeactivated() {
    c_.window.Close();
}

}  // namespace lumeno
