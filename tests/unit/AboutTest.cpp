#include "ui/FormAbout.h"

#include <gtest/gtest.h>

#include "FakePlatform.h"

namespace lumeno {
namespace {

class FakeAboutWindow : public AboutWindow {
  public:
    int closes = 0;
    WindowHandle Handle() const override { return 9; }
    void Close() override { ++closes; }
};

class AboutTest : public ::testing::Test {
  protected:
    FakeAboutWindow window;
    testing::FakeLabel title, version, date, author, site;
    testing::FakeShell shell;
    TFormAbout about{{window, title, version, date, author, site}, shell};
};

TEST_F(AboutTest, CreationSetsTheTexts) {
    about.FormCreate();
    EXPECT_EQ(title.caption, "Lumeno Tray");
    EXPECT_EQ(version.caption, "Version 1.0");
    EXPECT_EQ(date.caption, "05/Sep/2011");
    EXPECT_EQ(author.caption.rfind("Author ", 0), 0u);
    EXPECT_GT(author.caption.size(), 7u);
    EXPECT_EQ(site.caption, kAboutSiteCaption);
    EXPECT_EQ(site.hint, kAboutSiteUrl);
}

TEST_F(AboutTest, LinkOpensTheHintNotTheCaptionAndCloses) {
    about.FormCreate();
    site.hint = "https://example.invalid/full";
    about.LabelSiteClick(site);
    EXPECT_EQ(shell.requests,
              std::vector<std::string>{"9|open|https://example.invalid/full|<none>|<none>|1"});
    EXPECT_EQ(window.closes, 1);
}

TEST_F(AboutTest, DeactivationCloses) {
    about.ApplicationEvents1Deactivate();
    EXPECT_EQ(window.closes, 1);
    EXPECT_TRUE(shell.requests.empty());
}

}  // namespace
}  // namespace lumeno
