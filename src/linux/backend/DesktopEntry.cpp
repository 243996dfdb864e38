/*
 * Writes the text of an autostart entry and reads from such a text whether it is enabled. For
 * writing, the program's path is quoted as an Exec argument and then escaped as a string value,
 * while the name gets the string escapes and care for a leading space. For reading,
 * AutostartEnabled walks the lines once and keeps two booleans. Only strings are handled here, no
 * files.
 */
#include "backend/DesktopEntry.h"

#include <optional>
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
        // Blanks after the equals sign are dropped by readers, so a leading space is written as
        // \s. One is enough: the spaces behind it no longer lead. A leading tab is already \t by
        // now.
        value = "\\s" + value.substr(1);
    }
    return value;
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // A non-blank exists at this point, so the second search cannot miss. For " a b " first is 1
    // and the last is 3, which gives a length of 3.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::optional<bool> Boolean(std::string_view value) {
    if (value == "true" || value == "1") {
        return true;
    }
    if (value == "false" || value == "0") {
        return false;
    }
    return std::nullopt;
}

}  // namespace

std::string ExecArgument(const std::string& program) {
    std::string argument;
    // An empty path must still show up as an argument, so it becomes a pair of quotes.
    bool quote = program.empty();
    // The whole path is searched before anything is written, because one reserved character
    // anywhere puts quotes around all of it.
    for (const char c : program) {
        if (kReserved.find(c) != std::string_view::npos) {
            quote = true;
        }
    }
    for (const char c : program) {
        // A percent sign starts a field code in Exec, quoted or not, so it is doubled in both
        // cases.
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
    // The second layer of escaping comes last: a$b is first quoted as "a\$b" and then written as
    // "a\\$b". One backslash in the path ends up as four in the entry.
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

bool AutostartEnabled(const std::string& text) {
    // These defaults make a text that names neither key count as enabled, an empty one included.
    bool hidden = false;
    bool enabled = true;
    bool inMainGroup = false;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = Trimmed(rest.substr(0, end));
        // A last line without a line break leaves rest empty, which ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            // Each group header switches this on or off, so keys before the first header or in
            // other groups are passed over.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inMainGroup || equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::optional<bool> value = Boolean(Trimmed(line.substr(equals + 1)));
        // An unreadable value leaves the earlier one standing: Hidden=true followed by
        // Hidden=maybe stays hidden.
        if (!value) {
            continue;
        }
        if (key == "Hidden") {
            hidden = *value;
        } else if (key == "X-GNOME-Autostart-enabled") {
            enabled = *value;
        }
    }
    return !hidden && enabled;
}

}  // namespace lumeno::linux_backend
