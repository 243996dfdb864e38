#pragma once

#include <string>

namespace lumeno {

// Opens a web address in the user's default handler, without waiting for it.
class AddressOpener {
  public:
    virtual ~AddressOpener() = default;
    virtual void OpenAddress(const std::string& address) = 0;
};

}  // namespace lumeno
