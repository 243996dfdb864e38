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

TEST(DesktopEntry, EntryIsAnApplicationStartingTheProgram) {
    EXPECT_EQ(AutostartEntry("Lumeno Tray", "/opt/My Apps/lumeno-tray"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Lumeno Tray\n"
              "Exec=\"/opt/My Apps/lumeno-tray\"\n"
              "Terminal=false\n"
              "X-GNOME-Autostart-enabled=true\n");
}

}  // namespace
}  // namespace lumeno::linux_backend
