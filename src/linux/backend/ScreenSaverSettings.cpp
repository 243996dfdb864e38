/*
 * Builds an ordered list of candidate settings programs and returns the first one the caller's
 * installed callback accepts. The desktop names are split at colons, lowered and mapped to
 * commands one by one, so an earlier name outranks a later one. The general fallbacks go behind
 * them all, which means an unknown or empty desktop string still gets a chance. Nothing is started
 * here and no state is kept.
 */
#include "backend/ScreenSaverSettings.h"

#include <algorithm>
#include <cctype>

namespace lumeno::linux_backend {

namespace {

const SettingsCommand kGnome{"gnome-control-center", {"screen"}};
const SettingsCommand kPlasma6{"kcmshell6", {"kcm_screenlocker"}};
const SettingsCommand kPlasma6Settings{"systemsettings", {"kcm_screenlocker"}};
const SettingsCommand kPlasma5{"kcmshell5", {"kcm_screenlocker"}};
const SettingsCommand kXfce{"xfce4-screensaver-preferences", {}};
const SettingsCommand kMate{"mate-screensaver-preferences", {}};
const SettingsCommand kCinnamon{"cinnamon-settings", {"screensaver"}};
// LXQt, and Xfce without its own screen saver, leave it to XScreenSaver.
const SettingsCommand kXScreenSaver{"xscreensaver-settings", {}};
const SettingsCommand kXScreenSaverOld{"xscreensaver-demo", {}};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char holds for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::vector<SettingsCommand> ForDesktop(const std::string& desktop,
                                        std::string_view kdeSessionVersion) {
    if (desktop == "gnome" || desktop == "unity" || desktop == "budgie") {
        return {kGnome};
    }
    if (desktop == "kde") {
        if (kdeSessionVersion == "5") {
            return {kPlasma5};
        }
        if (kdeSessionVersion == "6") {
            return {kPlasma6, kPlasma6Settings};
        }
        // With any other version, or none, both generations are candidates, the newer first; the
        // installed check then decides.
        return {kPlasma6, kPlasma5};
    }
    if (desktop == "xfce") {
        return {kXfce, kXScreenSaver, kXScreenSaverOld};
    }
    if (desktop == "mate") {
        return {kMate};
    }
    if (desktop == "x-cinnamon" || desktop == "cinnamon") {
        return {kCinnamon};
    }
    if (desktop == "lxqt") {
        return {kXScreenSaver, kXScreenSaverOld};
    }
    return {};
}

}  // namespace

std::optional<SettingsCommand> ChooseScreenSaverSettings(
    std::string_view currentDesktop, std::string_view kdeSessionVersion,
    const std::function<bool(const std::string& program)>& installed) {
    std::vector<SettingsCommand> candidates;
    std::size_t start = 0;
    // The <= gives an empty string one pass with an empty name, which matches no desktop. For
    // "ubuntu:GNOME" the passes see "ubuntu", which adds nothing, then "gnome"; start becomes 13,
    // past the size of 12, and the loop ends. Without the min, a last name with no colon would
    // leave end at npos.
    while (start <= currentDesktop.size()) {
        const std::size_t end = std::min(currentDesktop.find(':', start), currentDesktop.size());
        for (SettingsCommand& command :
             ForDesktop(Lower(currentDesktop.substr(start, end - start)), kdeSessionVersion)) {
            candidates.push_back(std::move(command));
        }
        start = end + 1;
    }
    // A command may already be in the list from the loop above. The repeat is harmless, since the
    // first installed entry wins.
    for (const SettingsCommand& command : {kGnome, kPlasma5, kMate, kXScreenSaver}) {
        candidates.push_back(command);
    }
    for (const SettingsCommand& command : candidates) {
        if (installed(command.program)) {
            return command;
        }
    }
    return std::nullopt;
}

}  // namespace lumeno::linux_backend
