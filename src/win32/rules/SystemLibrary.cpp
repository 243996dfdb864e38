/*
 * Loads a library by its full path in the system folder, trying again with the altered search path
 * only when the first error says the flag itself was refused.
 */
#include "rules/SystemLibrary.h"

namespace lumeno::win32 {

std::uintptr_t LoadSystemLibrary(LibraryLoader& loader, const std::string& systemFolder,
                                 const std::string& name) {
    const std::string path = systemFolder + "\\" + name;
    std::uint32_t error = 0;
    const std::uintptr_t module = loader.Load(path, kLOAD_LIBRARY_SEARCH_SYSTEM32, error);
    // Other errors are final, so a missing file is not looked for twice.
    if (module != 0 || error != kERROR_INVALID_PARAMETER) {
        return module;
    }
    return loader.Load(path, kLOAD_WITH_ALTERED_SEARCH_PATH, error);
}

}  // namespace lumeno::win32
