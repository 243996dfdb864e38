/*
 * Writes, deletes and looks up one value among the current user's auto-start entries. Writing
 * reports failure by throwing, while deletion and lookup take a key that cannot be opened as
 * nothing to delete or not registered. The runOnce flag affects writing alone: the other two work
 * on the Run key.
 */
#include "rules/RunKey.h"

#include <memory>
#include <vector>

namespace lumeno::win32 {

std::string FailedToSetDataMessage(const std::string& name) {
    std::string message = "Failed to set data for '";
    message.append(name).append("'");
    return message;
}

void AddToStartup(Registry& registry, const std::string& name, const std::string& command,
                  bool runOnce) {
    const std::string path = std::string(kRunKey) + (runOnce ? "Once" : "");
    std::unique_ptr<RegistryKey> key;
    // The status is not kept; the test below goes by whether key was filled.
    registry.CreateKey(path, kKEY_WRITE, key);
    std::vector<char> data(command.begin(), command.end());
    // The terminator counts as data: a command of 5 characters is stored as 6 bytes.
    data.push_back('\0');
    if (!key || key->SetStringValue(name, data) != kERROR_SUCCESS) {
        throw ERegistryException(FailedToSetDataMessage(name));
    }
}

void RemoveFromStartup(Registry& registry, const std::string& name) {
    // Setting values is all a deletion needs; asking for full access would refuse users whose
    // Run key grants writing only.
    std::unique_ptr<RegistryKey> key;
    if (registry.OpenKey(kRunKey, kKEY_SET_VALUE, key) == kERROR_SUCCESS && key) {
        key->DeleteValue(name);
    }
}

bool IsInStartup(Registry& registry, const std::string& name) {
    std::unique_ptr<RegistryKey> key;
    if (registry.OpenKey(kRunKey, kKEY_QUERY_VALUE, key) != kERROR_SUCCESS || !key) {
        return false;
    }
    return key->QueryValue(name) == kERROR_SUCCESS;
}

std::string StartupCommand(const std::string& executablePath) {
    // C:\My App\a.exe gains quotes, C:\App\a.exe is returned unchanged.
    if (executablePath.find(' ') == std::string::npos) {
        return executablePath;
    }
    return "\"" + executablePath + "\"";
}

}  // namespace lumeno::win32
