#pragma once

#include <exception>
#include <string>

namespace lumeno {

// Modal message boxes owned by the application window.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // Modal box with a stop icon and one OK button; returns when the user closes it.
    virtual void ShowError(const std::string& caption, const std::string& text) = 0;
};

// The text of the central error report: the message, with "." appended when the message is
// not empty and its last character sorts after ".".
std::string ErrorReportText(const std::string& message);

// "Exception %s in module %s at %p.\r\n%s%s\r\n"
std::string StartupFailureText(const std::string& kind, const std::string& moduleName,
                               const void* address, const std::string& message);
std::string StartupFailureText(const std::exception& error, const std::string& moduleName);

// The one place that shows an error escaping an event handler. While a report is on screen,
// further errors (refreshes keep arriving inside the box's own message loop) are dropped:
// one box at a time, and the program keeps running.
class ErrorReport {
  public:
    ErrorReport(MessageBoxes& boxes, std::string caption)
        : boxes_(boxes), caption_(std::move(caption)) {}

    void Show(const std::exception& error) noexcept;
    void ShowUnknown() noexcept;
    bool Showing() const noexcept { return showing_; }

    // Runs an event handler; an escaping error goes to the report, never further.
    template <class Handler>
    void Guard(Handler&& handler) noexcept {
        try {
            handler();
        } catch (const std::exception& error) {
            Show(error);
        } catch (...) {
            ShowUnknown();
        }
    }

  private:
    void ShowText(const std::string& message) noexcept;

    MessageBoxes& boxes_;
    std::string caption_;
    bool showing_ = false;
};

}  // namespace lumeno
