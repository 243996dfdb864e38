/*
 * Checks the text of an autostart entry in both directions: writing one that starts a given
 * program, and deciding from an entry's text whether it is still enabled. The functions work on
 * strings alone, so no test needs a file. The first case of the last test joins the two, feeding a
 * freshly written entry to the check.
 */
#include "backend/DesktopEntry.h"

#include <gtest/gtest.h>

namespace lumeno::linux_backend {
namespace {

TEST(DesktopEntry, ExecArgumentQuotesAndEscapesAsTheExecKeyRequires) {
    // Expected texts are the key file's bytes: a string value in which "\" is written "\\".
    const struct {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/usr/bin/lumeno-tray", "/usr/bin/lumeno-tray"},
        {"/opt/My Apps/lumeno-tray", R"("/opt/My Apps/lumeno-tray")"},
        {"/opt/a$b/lumeno-tray", R"("/opt/a\\$b/lumeno-tray")"},
        {"/opt/say \"hi\"/x", R"("/opt/say \\"hi\\"/x")"},
        {"/opt/back\\slash/x", R"("/opt/back\\\\slash/x")"},
        {"/opt/tick`/x", R"("/opt/tick\\`/x")"},
        {"/opt/it's/x", R"("/opt/it's/x")"},
        {"/opt/100%/x", "/opt/100%%/x"},
        {"/opt/50% off/x", R"("/opt/50%% off/x")"},
        {"/opt/tab\there/x", R"("/opt/tab\there/x")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExecArgument(c.program), c.exec) << c.program;
    }
}

// The name keeps its blank without quotes; quoting applies to the Exec value alone.
TEST(DesktopEntry, EntryIsAnApplicationStartingTheProgram) {
    EXPECT_EQ(AutostartEntry("Lumeno Tray", "/opt/My Apps/lumeno-tray"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Lumeno Tray\n"
              "Exec=\"/opt/My Apps/lumeno-tray\"\n"
              "Terminal=false\n"
              "X-GNOME-Autostart-enabled=true\n");
}

TEST(DesktopEntry, AnEntryUntickedByASessionSettingsToolIsDisabled) {
    // Ends inside the main group, so a key appended to it belongs to that group unless the case
    // opens another one first.
    const std::string head = "[Desktop Entry]\nType=Application\nExec=lumeno-tray\n";
    // Either switch disables the entry: Hidden when true or 1, GNOME's when false or 0. Anything
    // else, such as TRUE or no, is ignored and leaves the entry enabled. Of repeated keys the last
    // one counts, and keys outside the main group, before any group or with a language suffix do
    // not count.
    const struct {
        const char* what;
        std::string text;
        bool enabled;
    } cases[] = {
        {"ours", AutostartEntry("Lumeno Tray", "/usr/bin/lumeno-tray"), true},
        {"no keys at all", head, true},
        {"Hidden=true", head + "Hidden=true\n", false},
        {"Hidden=1", head + "Hidden=1\n", false},
        {"Hidden=false", head + "Hidden=false\n", true},
        {"blanks around the equals sign", head + "Hidden = true \n", false},
        {"line ends of another system", head + "Hidden=true\r\n", false},
        {"GNOME's switch off", head + "X-GNOME-Autostart-enabled=false\n", false},
        {"GNOME's switch as 0", head + "X-GNOME-Autostart-enabled=0\n", false},
        {"GNOME's switch on", head + "X-GNOME-Autostart-enabled=true\n", true},
        {"the last of repeated keys", head + "Hidden=true\nHidden=false\n", true},
        {"in another group", head + "[Desktop Action Quit]\nHidden=true\n", true},
        {"back in the main group", "[Desktop Action Quit]\nName=Quit\n" + head + "Hidden=true\n",
         false},
        {"a translation of the key", head + "Hidden[de]=true\n", true},
        {"a comment", head + "# Hidden=true\n", true},
        {"not a boolean", head + "Hidden=TRUE\nX-GNOME-Autostart-enabled=no\n", true},
        {"before any group", "Hidden=true\n" + head, true},
        {"no line end at the end", head + "Hidden=true", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AutostartEnabled(c.text), c.enabled) << c.what;
    }
}

}  // namespace
}  // namespace lumeno::linux_backend
