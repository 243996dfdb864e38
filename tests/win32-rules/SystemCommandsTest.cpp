/*
 * Checks that the monitor and screen-saver commands become the right window messages and shell
 * requests, and that ShellAddressOpener hands an address to the shell. Two recorders take the
 * place of Windows and only store what they are given, so running the tests switches nothing off
 * and opens nothing. Each expectation includes the window handle, as the target of a message or
 * the owner of a shell request.
 */
#include "rules/SystemCommands.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace lumeno::win32 {
namespace {

class RecordingMessages : public WindowMessages {
  public:
    std::vector<std::tuple<WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t>> sent;
    void SendMessage(WindowHandle w, std::uint32_t m, std::uintptr_t wp,
                     std::intptr_t lp) override {
        sent.emplace_back(w, m, wp, lp);
    }
};

class RecordingShell : public Shell {
  public:
    std::vector<std::string> requests;
    void ShellExecute(WindowHandle owner, const std::string& verb, const std::string& file,
                      const std::optional<std::string>& parameters,
                      const std::optional<std::string>& directory, int showCommand) override {
        requests.push_back(std::to_string(owner) + "|" + verb + "|" + file + "|" +
                           parameters.value_or("<none>") + "|" + directory.value_or("<none>") +
                           "|" + std::to_string(showCommand));
    }
};

using Sent = decltype(RecordingMessages::sent);

TEST(SystemCommands, GoToTheApplicationWindow) {
    RecordingMessages messages;
    RecordingShell shell;
    SystemCommands commands(messages, shell, 4242);
    commands.TurnOffMonitor();
    EXPECT_EQ(messages.sent, (Sent{{4242, 0x0112, 0xF170, 1}, {4242, 0x0112, 0xF170, 2}}));
    // Cleared so that the next comparison sees the screen saver's message alone.
    messages.sent.clear();
    commands.StartScreenSaver();
    EXPECT_EQ(messages.sent, (Sent{{4242, 0x0112, 0xF140, 0}}));
    EXPECT_TRUE(shell.requests.empty());
    commands.OpenScreenSaverSettings();
    EXPECT_EQ(shell.requests,
              std::vector<std::string>{
                  "4242|open|control.exe|desk.cpl,screensaver,@screensaver|<none>|1"});
}

TEST(SystemCommands, TurnOffMonitorSendsLowPowerThenOff) {
    RecordingMessages messages;
    TurnOffMonitor(messages, 77);
    // The order counts: the two messages differ only in the last value, 1 for low power and then 2
    // for off.
    EXPECT_EQ(messages.sent, (Sent{{77, 0x0112, 0xF170, 1}, {77, 0x0112, 0xF170, 2}}));
}

TEST(ShellAddressOpener, OpensTheAddressForItsOwner) {
    RecordingShell shell;
    // The owner is passed as a function returning the handle; its 9 comes back as the first part
    // of the request.
    ShellAddressOpener opener(shell, [] { return WindowHandle{9}; });
    opener.OpenAddress("https://example.invalid/full");
    EXPECT_EQ(shell.requests,
              std::vector<std::string>{"9|open|https://example.invalid/full|<none>|<none>|1"});
}

}  // namespace
}  // namespace lumeno::win32
