/*
 * Passes display commands and web addresses on to Windows, with no state kept between calls beyond
 * the references and window given at construction.
 */
#include "rules/SystemCommands.h"

namespace lumeno::win32 {

void TurnOffMonitor(WindowMessages& messages, WindowHandle window) {
    messages.SendMessage(window, kWM_SYSCOMMAND, kSC_MONITORPOWER, kMonitorLowPower);
    messages.SendMessage(window, kWM_SYSCOMMAND, kSC_MONITORPOWER, kMonitorPowerOff);
}

void SystemCommands::TurnOffMonitor() {
    // The qualifier picks the free function; unqualified, the name would find this member, which
    // takes no arguments.
    win32::TurnOffMonitor(messages_, applicationWindow_);
}

void SystemCommands::StartScreenSaver() {
    messages_.SendMessage(applicationWindow_, kWM_SYSCOMMAND, kSC_SCREENSAVE, 0);
}

void SystemCommands::OpenScreenSaverSettings() {
    shell_.ShellExecute(applicationWindow_, "open", kControlPanel, std::string(kScreenSaverPage),
                        std::nullopt, kSW_SHOWNORMAL);
}

void ShellAddressOpener::OpenAddress(const std::string& address) {
    // The owner is asked for at each call, so it may change between calls; an empty function gives
    // 0, no owner window.
    shell_.ShellExecute(owner_ ? owner_() : 0, "open", address, std::nullopt, std::nullopt,
                        kSW_SHOWNORMAL);
}

}  // namespace lumeno::win32
