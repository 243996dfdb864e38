/*
 * Wraps an open registry key in an object that owns it: RegistryWin32 creates or opens the key,
 * and the RegistryKeyWin32 it hands out closes the handle when destroyed.
 */
#pragma once

// The registry seam over the ANSI registry functions, under HKEY_CURRENT_USER.

#include "Win32Api.h"

#include "rules/Registry.h"

namespace lumeno::win32 {

class RegistryKeyWin32 : public RegistryKey {
  public:
    // Takes over the handle, which must be open and must not be closed elsewhere.
    explicit RegistryKeyWin32(HKEY key) : key_(key) {}
    ~RegistryKeyWin32() override { RegCloseKey(key_); }
    // A copy would close the same handle twice.
    RegistryKeyWin32(const RegistryKeyWin32&) = delete;
    RegistryKeyWin32& operator=(const RegistryKeyWin32&) = delete;

    std::int32_t SetStringValue(const std::string& name, const std::vector<char>& data) override;
    std::int32_t QueryValue(const std::string& name) override;
    std::int32_t DeleteValue(const std::string& name) override;

  private:
    HKEY key_;
};

class RegistryWin32 : public Registry {
  public:
    std::int32_t CreateKey(const std::string& path, std::uint32_t access,
                           std::unique_ptr<RegistryKey>& key) override;
    std::int32_t OpenKey(const std::string& path, std::uint32_t access,
                         std::unique_ptr<RegistryKey>& key) override;
};

}  // namespace lumeno::win32
