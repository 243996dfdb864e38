#pragma once

// The running program's path as auto-start records it: ANSI text that starts this program
// again. The ANSI functions cannot express every path: they cut one of MAX_PATH characters or
// more short, and put '?' (or a look-alike) for a character outside the code page. Such text
// names another file or none, so it is refused with a message instead of being registered.

#include "rules/WindowsOnly.h"

#include <cstddef>
#include <string>

#include "app/Errors.h"

namespace lumeno::win32 {

// MAX_PATH: the terminating zero included, so a path has at most 259 characters.
inline constexpr std::size_t kMaxPath = 260;

// What the system says of the program's own file.
class ModulePath {
  public:
    struct AnsiText {
        std::string text;
        bool exact = true;  // false when a character had no exact form in the code page
    };

    virtual ~ModulePath() = default;
    // The full path in UTF-16 (GetModuleFileNameW), never cut short.
    virtual std::u16string WidePath() = 0;
    // The text in the ANSI code page.
    virtual AnsiText ToAnsi(const std::u16string& text) = 0;
};

class EUnregistrablePath : public Exception {
  public:
    using Exception::Exception;
    const char* Kind() const noexcept override { return "EUnregistrablePath"; }
};

// The path in the ANSI code page. Raises EUnregistrablePath when it has kMaxPath characters
// or more (counted in UTF-16 and in ANSI bytes alike) or holds a character the code page
// cannot express.
std::string AnsiExecutablePath(ModulePath& module);

// The program's file name as a report names it: the last part of the path in the ANSI code
// page, a character it lacks shown as the code page's replacement. Never raises for a path
// AnsiExecutablePath refuses, so that the start-up failure report can always be made.
std::string ReportedModuleName(ModulePath& module);

}  // namespace lumeno::win32
