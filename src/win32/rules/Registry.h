#pragma once

// The current user's registry, reduced to what auto-start registration needs. Results are
// Win32 error codes: 0 (ERROR_SUCCESS) means done.

#include "rules/WindowsOnly.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lumeno::win32 {

inline constexpr std::uint32_t kKEY_QUERY_VALUE = 0x0001;
inline constexpr std::uint32_t kKEY_SET_VALUE = 0x0002;
inline constexpr std::uint32_t kKEY_WRITE = 0x20006;
inline constexpr std::uint32_t kKEY_ALL_ACCESS = 0xF003F;
inline constexpr std::int32_t kERROR_SUCCESS = 0;

// An open key; destroying it closes it (RegCloseKey).
class RegistryKey {
  public:
    virtual ~RegistryKey() = default;
    // RegSetValueExA with REG_SZ: data holds the text and its terminating zero byte.
    virtual std::int32_t SetStringValue(const std::string& name, const std::vector<char>& data) = 0;
    // RegQueryValueExA for type and size only: 0 when the value exists.
    virtual std::int32_t QueryValue(const std::string& name) = 0;
    // RegDeleteValueA.
    virtual std::int32_t DeleteValue(const std::string& name) = 0;
};

// Keys under HKEY_CURRENT_USER.
class Registry {
  public:
    virtual ~Registry() = default;
    // RegCreateKeyExA (non-volatile): opens the key, creating it and missing parents.
    virtual std::int32_t CreateKey(const std::string& path, std::uint32_t access,
                                   std::unique_ptr<RegistryKey>& key) = 0;
    // RegOpenKeyExA: opens an existing key, never creates one.
    virtual std::int32_t OpenKey(const std::string& path, std::uint32_t access,
                                 std::unique_ptr<RegistryKey>& key) = 0;
};

}  // namespace lumeno::win32
