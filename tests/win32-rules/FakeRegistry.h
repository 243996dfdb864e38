#pragma once

#include <map>

#include "rules/Registry.h"

namespace lumeno::win32::testing {

inline constexpr std::int32_t kErrorAccessDenied = 5;
inline constexpr std::int32_t kErrorFileNotFound = 2;

struct FakeRegValue {
    std::uint32_t type = 1;  // REG_SZ
    std::vector<char> data;
};

struct FakeKey {
    std::uint32_t granted = kKEY_ALL_ACCESS;  // what the key's security allows
    bool refuseWrites = false;
    std::map<std::string, FakeRegValue> values;
};

// HKEY_CURRENT_USER with access checks: a key opens only for a mask it grants in full.
class FakeRegistry : public Registry {
  public:
    std::map<std::string, FakeKey> keys;
    std::vector<std::string> log;  // "create|open <path> <mask>"
    int openKeys = 0;
    bool refuseCreate = false;

    std::int32_t CreateKey(const std::string& path, std::uint32_t access,
                           std::unique_ptr<RegistryKey>& key) override;
    std::int32_t OpenKey(const std::string& path, std::uint32_t access,
                         std::unique_ptr<RegistryKey>& key) override;

    bool Has(const std::string& path, const std::string& name) const;
    std::string Data(const std::string& path, const std::string& name) const;

  private:
    std::int32_t Open(const std::string& path, std::uint32_t access,
                      std::unique_ptr<RegistryKey>& key);
};

}  // namespace lumeno::win32::testing
