#pragma once

// A library of the system's folder, loaded so that the libraries it imports come from there too.
// Loaded by its full path alone, its own imports that are not KnownDLLs would still be searched
// for in the program's folder first, where anyone who can write there plants a copy.

#include "rules/WindowsOnly.h"

#include <cstdint>
#include <string>

namespace lumeno::win32 {

inline constexpr std::uint32_t kLOAD_WITH_ALTERED_SEARCH_PATH = 0x00000008;
inline constexpr std::uint32_t kLOAD_LIBRARY_SEARCH_SYSTEM32 = 0x00000800;
inline constexpr std::uint32_t kERROR_INVALID_PARAMETER = 87;

// Loads the library at `path`, a file of the system's folder (GetSystemDirectory's answer), its
// imports searched for in that folder only. Windows 7 without update KB2533623 refuses that
// search (ERROR_INVALID_PARAMETER); there the altered search path looks in the library's own
// folder instead of the program's. `load(path, flags, error)` is LoadLibraryExA(path, nullptr,
// flags): the module, or 0 with the error in `error`. A plain function object rather than an
// interface: the exe carries no class for one call. 0 when it cannot be loaded.
template <class Load>
std::uintptr_t LoadSystemLibrary(Load&& load, const std::string& path) {
    std::uint32_t error = 0;
    const std::uintptr_t module = load(path, kLOAD_LIBRARY_SEARCH_SYSTEM32, error);
    if (module != 0 || error != kERROR_INVALID_PARAMETER) {
        return module;
    }
    return load(path, kLOAD_WITH_ALTERED_SEARCH_PATH, error);
}

}  // namespace lumeno::win32
