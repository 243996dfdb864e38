#include "backend/DesktopEntry.h"

#include <string_view>

namespace lumeno::linux_backend {

namespace {

// Characters that make an argument need quoting.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// Characters that need a backslash inside a quoted argument.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

// Escapes of a string value: backslash, and the control characters a line cannot hold.
std::string StringValue(const std::string& text) {
    std::string value;
    for (const char c : text) {
        switch (c) {
            case '\\':
                value += "\\\\";
                break;
            case '\n':
                value += "\\n";
                break;
            case '\t':
                value += "\\t";
                break;
            case '\r':
                value += "\\r";
                break;
            default:
                value += c;
        }
    }
    return value;
}

// A name may not start with a blank nor hold a line break.
std::string LocaleStringValue(const std::string& text) {
    std::string value = StringValue(text);
    if (!value.empty() && value.front() == ' ') {
        value = "\\s" + value.substr(1);
    }
    return value;
}

}  // namespace

std::string ExecArgument(const std::string& program) {
    std::string argument;
    bool quote = program.empty();
    for (const char c : program) {
        if (kReserved.find(c) != std::string_view::npos) {
            quote = true;
        }
    }
    for (const char c : program) {
        if (c == '%') {
            argument += "%%";
            continue;
        }
        if (quote && kEscapedInQuotes.find(c) != std::string_view::npos) {
            argument += '\\';
        }
        argument += c;
    }
    if (quote) {
        argument = "\"" + argument + "\"";
    }
    return StringValue(argument);
}

std::string AutostartEntry(const std::string& name, const std::string& program) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           LocaleStringValue(name) +
           "\n"
           "Exec=" +
           ExecArgument(program) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

}  // namespace lumeno::linux_backend
