/*
 * Both functions convert the module's wide path to ANSI, but the first throws when the text would
 * not lead back to the program, while the second accepts a lossy result.
 */
#include "rules/ExecutablePath.h"

#include <algorithm>

namespace lumeno::win32 {

std::string AnsiExecutablePath(ModulePath& module) {
    const std::u16string wide = module.WidePath();
    const ModulePath::AnsiText ansi = module.ToAnsi(wide);
    // The lengths can differ: in a double-byte code page 200 UTF-16 units may become 400 bytes,
    // which is refused. The longer one decides, so 259 passes and 260 throws.
    const std::size_t length = std::max(wide.size(), ansi.text.size());
    if (length >= kMaxPath) {
        throw EUnregistrablePath(
            std::string("Auto Start cannot record the path of this program: it has ")
                .append(std::to_string(length))
                .append(" characters, and Windows starts a program from a path of at most ")
                .append(std::to_string(kMaxPath - 1))
                .append(". Move the program to a shorter path."));
    }
    if (!ansi.exact) {
        throw EUnregistrablePath(
            std::string("Auto Start cannot record the path of this program: it holds characters "
                        "outside the system's code page (shown as ?): ")
                .append(ansi.text)
                .append(". Move the program to a folder whose name has none of them."));
    }
    return ansi.text;
}

std::string ReportedModuleName(ModulePath& module) {
    const std::u16string wide = module.WidePath();
    const std::size_t separator = wide.find_last_of(u"\\/");
    // Cut before converting, because in some double-byte code pages a character's second byte
    // equals the backslash.
    const std::u16string file =
        separator == std::u16string::npos ? wide : wide.substr(separator + 1);
    return module.ToAnsi(file).text;
}

}  // namespace lumeno::win32
