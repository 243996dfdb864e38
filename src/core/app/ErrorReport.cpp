/*
 * Turns errors into the text the user reads and shows them in a box. Show and ShowUnknown both end
 * in ShowText, where showing_ stays set until the modal box returns, so a nested report comes back
 * at once.
 */
#include "app/ErrorReport.h"

#include <cstdint>

#include "app/Errors.h"
#include "app/HexText.h"

namespace lumeno {

std::string ErrorReportText(const std::string& message) {
    std::string text = message;
    // Compared as unsigned, so bytes from 0x80 up also sort after ".": "Disk full" becomes "Disk
    // full.", while "Stop!" stays as it is.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

std::string StartupFailureText(const std::string& kind, const std::string& moduleName,
                               const void* address, const std::string& message) {
    const std::string location = HexText(reinterpret_cast<std::uintptr_t>(address), 8);
    const bool addStop = !message.empty() && message.back() != '.';
    return "Exception " + kind + " in module " + moduleName + " at " + location + ".\r\n" +
           message + (addStop ? "." : "") + "\r\n";
}

std::string StartupFailureText(const std::exception& error, const std::string& moduleName) {
    // An error of another class carries no kind or address; it is reported as "Exception" at
    // 00000000.
    if (const auto* own = dynamic_cast<const Exception*>(&error)) {
        return StartupFailureText(own->Kind(), moduleName, own->Address(), own->what());
    }
    return StartupFailureText("Exception", moduleName, nullptr, error.what());
}

void ErrorReport::Show(const std::exception& error) noexcept {
    ShowText(error.what());
}

void ErrorReport::ShowUnknown() noexcept {
    ShowText("Unknown error");
}

void ErrorReport::ShowText(const std::string& message) noexcept {
    if (showing_) {
        return;
    }
    showing_ = true;
    try {
        boxes_.ShowError(caption_, ErrorReportText(message));
    } catch (...) {
        // The box itself failed: nothing more can be shown, and the program goes on.
    }
    showing_ = false;
}

}  // namespace lumeno
