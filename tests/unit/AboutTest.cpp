/*
 * Drives an AboutBox built on a fake window, fake labels and a fake link opener: each test calls
 * its handlers and then reads what they left in the fakes.
 */
#include "ui/AboutBox.h"

#include <gtest/gtest.h>

#include "FakePlatform.h"

namespace lumeno {
namespace {

class FakeAboutWindow : public AboutWindow {
  public:
    int closes = 0;
    void Close() override { ++closes; }
};

class AboutTest : public ::testing::Test {
  protected:
    // Declared before about, which is built from them, so they outlive it.
    FakeAboutWindow window;
    testing::FakeLabel title, version, date, author, site;
    testing::FakeOpener opener;
    AboutBox about{{window, title, version, date, author, site}, opener};
};

TEST_F(AboutTest, CreationSetsTheTexts) {
    about.Created();
    EXPECT_EQ(title.caption, "Lumeno Tray");
    EXPECT_EQ(version.caption, "Version 1.0");
    EXPECT_EQ(date.caption, "05/Sep/2011");
    // The name is left open: "Author " has 7 characters, so a longer caption has something after
    // it.
    EXPECT_EQ(author.caption.rfind("Author ", 0), 0u);
    EXPECT_GT(author.caption.size(), 7u);
    EXPECT_EQ(site.caption, kAboutSiteCaption);
    EXPECT_EQ(site.hint, kAboutSiteUrl);
}

TEST_F(AboutTest, LinkOpensTheHintNotTheCaptionAndCloses) {
    about.Created();
    // Changed after Created() so that hint and caption differ, which shows which one the click
    // opens.
    site.hint = "https://example.invalid/full";
    about.SiteLinkClicked(site);
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.invalid/full"});
    EXPECT_EQ(window.closes, 1);
}

TEST_F(AboutTest, DeactivationCloses) {
    about.ApplicationDeactivated();
    EXPECT_EQ(window.closes, 1);
    EXPECT_TRUE(opener.opened.empty());
}

}  // namespace
}  // namespace lumeno
