/*
 * Creates or opens keys under HKEY_CURRENT_USER and sets, tests and deletes their values.
 * RegistryWin32 hands out an opened key as a RegistryKeyWin32, through which the value calls then
 * run. The status code from Windows goes back to the caller unchanged, so ERROR_SUCCESS (0) means
 * success.
 */
#include "RegistryAccess.h"

namespace lumeno::win32 {

std::int32_t RegistryKeyWin32::SetStringValue(const std::string& name,
                                              const std::vector<char>& data) {
    // The size goes in as it is, and a REG_SZ size counts the terminating null, so data must
    // already end in one: "abc" takes 4 bytes.
    return RegSetValueExA(key_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.data()),
                          static_cast<DWORD>(data.size()));
}

std::int32_t RegistryKeyWin32::QueryValue(const std::string& name) {
    DWORD type = 0;
    DWORD size = 0;
    // Without a data buffer this only tells whether the value exists.
    return RegQueryValueExA(key_, name.c_str(), nullptr, &type, nullptr, &size);
}

std::int32_t RegistryKeyWin32::DeleteValue(const std::string& name) {
    return RegDeleteValueA(key_, name.c_str());
}

std::int32_t RegistryWin32::CreateKey(const std::string& path, std::uint32_t access,
                                      std::unique_ptr<RegistryKey>& key) {
    HKEY opened = nullptr;
    DWORD disposition = 0;
    const LSTATUS status =
        RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        access, nullptr, &opened, &disposition);
    // On failure key keeps what it held.
    if (status == ERROR_SUCCESS) {
        key = std::make_unique<RegistryKeyWin32>(opened);
    }
    return status;
}

std::int32_t RegistryWin32::OpenKey(const std::string& path, std::uint32_t access,
                                    std::unique_ptr<RegistryKey>& key) {
    HKEY opened = nullptr;
    const LSTATUS status = RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, access, &opened);
    if (status == ERROR_SUCCESS) {
        key = std::make_unique<RegistryKeyWin32>(opened);
    }
    return status;
}

}  // namespace lumeno::win32
